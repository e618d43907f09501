/*
 * Gathers the changes into one queue per parameter ID and lets the plug-in read them back by
 * index, in the order the IDs first came. The host's addPoint goes through addParameterData, the
 * same path the interface offers, so repeated IDs share a queue. Queue pointers handed out stay
 * valid while more are added, but not past clear().
 */
#include "HostParameterChanges.h"

using namespace Steinberg;

namespace
{
    // Answers to FUnknown and the one given interface; for others the out pointer is nulled, so a
    // caller never keeps a stale one.
    template <typename Interface>
    tresult queryOwnInterface (Interface* self, const TUID queried, void** object)
    {
        if (FUnknownPrivate::iidEqual (queried, FUnknown::iid) || FUnknownPrivate::iidEqual (queried, Interface::iid))
        {
            *object = self;
            return kResultOk;
        }

        *object = nullptr;
        return kNoInterface;
    }
}

void HostParameterChanges::addPoint (Vst::ParamID id, int32 sampleOffset, Vst::ParamValue value)
{
    int32 index = 0;

    if (auto* queue = addParameterData (id, index))
        queue->addPoint (sampleOffset, value, index);
}

void HostParameterChanges::clear()
{
    queues.clear();
}

int32 PLUGIN_API HostParameterChanges::getParameterCount()
{
    return (int32) queues.size();
}

Vst::IParamValueQueue* PLUGIN_API HostParameterChanges::getParameterData (int32 index)
{
    return index >= 0 && (size_t) index < queues.size() ? &queues[(size_t) index] : nullptr;
}

Vst::IParamValueQueue* PLUGIN_API HostParameterChanges::addParameterData (const Vst::ParamID& id, int32& index)
{
    for (size_t i = 0; i < queues.size(); ++i)
    {
        if (queues[i].getParameterId() == id)
        {
            index = (int32) i;
            return &queues[i];
        }
    }

    // Taken before the queue is added, so it is the new queue's own index: with two queues
    // present, the third gets 2.
    index = (int32) queues.size();
    return &queues.emplace_back (id);
}

tresult PLUGIN_API HostParameterChanges::queryInterface (const TUID queried, void** object)
{
    return queryOwnInterface<Vst::IParameterChanges> (this, queried, object);
}

int32 PLUGIN_API HostParameterChanges::Queue::getPointCount()
{
    return (int32) points.size();
}

tresult PLUGIN_API HostParameterChanges::Queue::getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value)
{
    if (index < 0 || (size_t) index >= points.size())
        return kResultFalse;

    sampleOffset = points[(size_t) index].sampleOffset;
    value = points[(size_t) index].value;
    return kResultTrue;
}

tresult PLUGIN_API HostParameterChanges::Queue::addPoint (int32 sampleOffset, Vst::ParamValue value, int32& index)
{
    // Appended without sorting or merging: offsets 64 and then 0 stay in that order, and a
    // repeated offset makes a second point.
    index = (int32) points.size();
    points.push_back ({ sampleOffset, value });
    return kResultTrue;
}

tresult PLUGIN_API HostParameterChanges::Queue::queryInterface (const TUID queried, void** object)
{
    return queryOwnInterface<Vst::IParamValueQueue> (this, queried, object);
}
