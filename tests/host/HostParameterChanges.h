#pragma once

#include "DirectVst3Plugin.h"

#include <deque>

// The SDK's interfaces have no virtual destructors; these objects are never
// deleted through them.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor")

// The parameter changes a host hands to one process call: a queue of points
// (sample offset, normalised value) for each parameter that changes. The
// points are kept as they are added, whatever their values.
class HostParameterChanges : public Steinberg::Vst::IParameterChanges
{
public:
    HostParameterChanges() = default;
    virtual ~HostParameterChanges() = default;

    void addPoint (Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value);
    void clear();

    Steinberg::int32 PLUGIN_API getParameterCount() override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
                                                                    Steinberg::int32& index) override;

    // Owned by the test, never by the plug-in: the reference count is not kept.
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override    { return 1; }
    Steinberg::uint32 PLUGIN_API release() override   { return 1; }

private:
    class Queue : public Steinberg::Vst::IParamValueQueue
    {
    public:
        explicit Queue (Steinberg::Vst::ParamID idIn) : id (idIn) {}
        virtual ~Queue() = default;

        Steinberg::Vst::ParamID PLUGIN_API getParameterId() override    { return id; }
        Steinberg::int32 PLUGIN_API getPointCount() override;
        Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                                Steinberg::Vst::ParamValue& value) override;
        Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                                Steinberg::int32& index) override;

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** object) override;
        Steinberg::uint32 PLUGIN_API addRef() override    { return 1; }
        Steinberg::uint32 PLUGIN_API release() override   { return 1; }

    private:
        struct Point
        {
            Steinberg::int32 sampleOffset;
            Steinberg::Vst::ParamValue value;
        };

        const Steinberg::Vst::ParamID id;
        std::vector<Point> points;
    };

    // A deque keeps the queues where they are as more are added.
    std::deque<Queue> queues;

    JUCE_DECLARE_NON_COPYABLE (HostParameterChanges)
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
