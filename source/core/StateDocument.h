#pragma once

#include <juce_core/juce_core.h>

// Reading a state document (a preset file or the XML of a host state block)
// safely. The framework's XML reader follows a document type declaration to
// any file it names and expands its entities without limit, so a shared file
// could make it read an endless device or recurse until the stack overflows.
// Our documents never carry a declaration; one that does is refused.
class StateDocument
{
public:
    // The largest preset file read; anything longer is no preset of ours.
    static constexpr juce::int64 maximumFileSize = 64 * 1024 * 1024;

    static bool declaresDocumentType (const void* data, size_t size);

    // The document element of a preset file, or nothing when the file cannot be
    // read, is too long, declares a document type or is not well-formed XML.
    static std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);
};
