#pragma once

#include "DirectVst3Plugin.h"

// The host context a VST3 host hands to the factory, the component and the
// controller: a name and no objects to create. A component and a controller
// connected directly need none of the host's messages.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor")

class MinimalHostApplication : public Steinberg::Vst::IHostApplication
{
public:
    MinimalHostApplication() = default;
    virtual ~MinimalHostApplication() = default;

    Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 name) override;
    Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID cid, Steinberg::TUID interfaceId, void** object) override;

    // Owned by the test, never by the plug-in: the reference count is not kept.
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override    { return 1; }
    Steinberg::uint32 PLUGIN_API release() override   { return 1; }

private:
    JUCE_DECLARE_NON_COPYABLE (MinimalHostApplication)
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
