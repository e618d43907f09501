/*
 * Screens raw bytes for a document type declaration before the XML parser sees them. parseFile
 * caps the read, screens the bytes, then decodes and parses; a caller with the bytes already in
 * memory can use declaresDocumentType directly.
 */
#include "StateDocument.h"

#include <algorithm>

bool StateDocument::declaresDocumentType (const void* data, size_t size)
{
    static constexpr char declaration[] = "<!DOCTYPE";
    const auto* start = static_cast<const char*> (data);

    if (start == nullptr)
        return false;

    // UTF-16 puts a zero byte beside each ASCII character, so the byte search below would miss the
    // declaration; such text is decoded first.
    if (size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (start)
                       || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (start)))
        return juce::String::createStringFromData (start, (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max()))
                   .contains (declaration);

    return std::search (start, start + size, declaration, declaration + sizeof (declaration) - 1) != start + size;
}

std::unique_ptr<juce::XmlElement> StateDocument::parseFile (const juce::File& file)
{
    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    // Read with a limit: a link to a device has no end.
    juce::MemoryBlock bytes;
    // The extra byte tells a file over the limit from one exactly at it.
    in.readIntoMemoryBlock (bytes, maximumFileSize + 1);

    if ((juce::int64) bytes.getSize() > maximumFileSize || declaresDocumentType (bytes.getData(), bytes.getSize()))
        return {};

    const auto text = juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());
    return juce::XmlDocument (text).getDocumentElement();
}
