/*
 * Answers what a plug-in asks of its host: a fixed name, itself for the two interfaces it
 * implements, and a refusal for anything to be created.
 */
#include "MinimalHostApplication.h"

using namespace Steinberg;

tresult PLUGIN_API MinimalHostApplication::getName (Vst::String128 name)
{
    const juce::String hostName ("Molv test host");
    // The limit is in bytes: 128 UTF-16 units make 256.
    hostName.copyToUTF16 (reinterpret_cast<juce::CharPointer_UTF16::CharType*> (name), sizeof (Vst::String128));
    return kResultOk;
}

tresult PLUGIN_API MinimalHostApplication::createInstance (TUID, TUID, void** object)
{
    *object = nullptr;
    return kResultFalse;
}

tresult PLUGIN_API MinimalHostApplication::queryInterface (const TUID queried, void** object)
{
    if (FUnknownPrivate::iidEqual (queried, FUnknown::iid) || FUnknownPrivate::iidEqual (queried, Vst::IHostApplication::iid))
    {
        *object = this;
        return kResultOk;
    }

    *object = nullptr;
    return kNoInterface;
}
