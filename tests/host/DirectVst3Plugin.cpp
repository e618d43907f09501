/*
 * Loads the built bundle's shared library, creates the component and its edit controller through
 * the factory, joins them, and passes parameter, audio and state calls straight to the VST3
 * interfaces. Loading fills one instance step by step and gives up at the first failure; the
 * destructor then undoes only what was reached, going by null pointers and the entered and active
 * flags. Audio needs prepare before process. Outside the destructor and stop, the methods use the
 * interface pointers unchecked, so they rely on load having succeeded.
 */
#include "DirectVst3Plugin.h"
#include "HostTestSupport.h"
#include "MinimalHostApplication.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>

namespace
{
    using namespace Steinberg;

    // A successful queryInterface adds a reference, so the caller owns the result and must release
    // it. A null object and an unsupported interface both give null.
    template <typename Interface>
    Interface* queryFrom (FUnknown* object)
    {
        Interface* result = nullptr;

        if (object == nullptr || object->queryInterface (Interface::iid, (void**) &result) != kResultOk)
            return nullptr;

        return result;
    }

    // Takes the pointer by reference to leave it null, so that the destructor's checks skip an
    // object load has already given up.
    template <typename Interface>
    void releaseAndClear (Interface*& object)
    {
        if (object != nullptr)
            object->release();

        object = nullptr;
    }
}

std::unique_ptr<DirectVst3Plugin> DirectVst3Plugin::load()
{
    std::unique_ptr<DirectVst3Plugin> plugin (new DirectVst3Plugin());

    const auto bundle = MolvHostTests::builtBundle();
    // A bundle Name.vst3 gives Name.vst3/Contents/x86_64-linux/Name.so.
    const auto binary = bundle.getChildFile ("Contents/x86_64-linux").getChildFile (bundle.getFileNameWithoutExtension() + ".so");

    // RTLD_NOW makes an unresolved function fail here, where dlerror can name it, and not at its
    // first call.
    plugin->library = dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

    if (plugin->library == nullptr)
    {
        ADD_FAILURE() << "cannot open " << binary.getFullPathName() << ": " << dlerror();
        return {};
    }

    using ModuleEntry = bool (*) (void*);
    using GetFactory = IPluginFactory* (PLUGIN_API*) ();
    const auto moduleEntry = reinterpret_cast<ModuleEntry> (dlsym (plugin->library, "ModuleEntry"));
    const auto getFactory = reinterpret_cast<GetFactory> (dlsym (plugin->library, "GetPluginFactory"));

    // The assignment inside the condition records whether ModuleEntry accepted; the destructor
    // calls ModuleExit only in that case.
    if (moduleEntry == nullptr || getFactory == nullptr || ! (plugin->entered = moduleEntry (plugin->library)))
    {
        ADD_FAILURE() << "the module's entry points are missing or refuse";
        return {};
    }

    plugin->factory = getFactory();

    if (plugin->factory == nullptr)
    {
        ADD_FAILURE() << "no plug-in factory";
        return {};
    }

    // One host context for the whole run, as a host has: the factory keeps it
    // after the instances are gone.
    static MinimalHostApplication hostContext;
    auto* host = &hostContext;

    // The query's own reference is released at once; a factory without this interface simply gets
    // no host context.
    if (auto* factory3 = queryFrom<IPluginFactory3> (plugin->factory))
    {
        factory3->setHostContext (host);
        factory3->release();
    }

    // The first audio effect class that yields a component ends the search.
    for (int32 i = 0; i < plugin->factory->countClasses() && plugin->component == nullptr; ++i)
    {
        PClassInfo info;

        if (plugin->factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            plugin->factory->createInstance (info.cid, Vst::IComponent::iid, (void**) &plugin->component);
    }

    if (plugin->component == nullptr || plugin->component->initialize (host) != kResultOk)
    {
        ADD_FAILURE() << "the component cannot be created";
        // Cleared here because the destructor would otherwise call terminate on a component whose
        // initialize did not succeed.
        releaseAndClear (plugin->component);
        return {};
    }

    TUID controllerClass;

    if (plugin->component->getControllerClassId (controllerClass) != kResultOk
        || plugin->factory->createInstance (controllerClass, Vst::IEditController::iid, (void**) &plugin->controller) != kResultOk
        || plugin->controller == nullptr)
    {
        ADD_FAILURE() << "the edit controller cannot be created";
        // Whatever a failed call left in the pointer must not reach the destructor. The component
        // is initialised by now and is still terminated there.
        plugin->controller = nullptr;
        return {};
    }

    if (plugin->controller->initialize (host) != kResultOk)
    {
        ADD_FAILURE() << "the edit controller refuses to initialise";
        releaseAndClear (plugin->controller);
        return {};
    }

    // Each query holds a further reference to the component or controller, which the destructor
    // releases separately.
    plugin->processor = queryFrom<Vst::IAudioProcessor> (plugin->component);
    plugin->componentConnection = queryFrom<Vst::IConnectionPoint> (plugin->component);
    plugin->controllerConnection = queryFrom<Vst::IConnectionPoint> (plugin->controller);

    if (plugin->processor == nullptr || plugin->componentConnection == nullptr || plugin->controllerConnection == nullptr)
    {
        ADD_FAILURE() << "the component or the controller lacks an interface every VST3 host uses";
        return {};
    }

    // Connected directly, as hosts do that run both in one process.
    plugin->componentConnection->connect (plugin->controllerConnection);
    plugin->controllerConnection->connect (plugin->componentConnection);

    // Only bus 0 of each direction is switched on, matching the single input and output bus that
    // process passes.
    for (const auto direction : { Vst::kInput, Vst::kOutput })
        plugin->component->activateBus (Vst::kAudio, direction, 0, true);

    if (! plugin->setComponentState (plugin->getComponentState()))
    {
        ADD_FAILURE() << "the component's own state does not restore";
        return {};
    }

    return plugin;
}

// Also runs on a half-loaded instance, hence the null checks. The order matters: processing stops,
// the two objects let go of each other, both are terminated, and only then are the last references
// released. The library is closed last because the code behind all these interfaces lives in it.
DirectVst3Plugin::~DirectVst3Plugin()
{
    stop();

    if (componentConnection != nullptr && controllerConnection != nullptr)
    {
        componentConnection->disconnect (controllerConnection);
        controllerConnection->disconnect (componentConnection);
    }

    releaseAndClear (componentConnection);
    releaseAndClear (controllerConnection);
    releaseAndClear (processor);

    if (controller != nullptr)
        controller->terminate();

    if (component != nullptr)
        component->terminate();

    releaseAndClear (controller);
    releaseAndClear (component);
    releaseAndClear (factory);

    if (library != nullptr)
    {
        using ModuleExit = bool (*)();

        if (entered)
            if (const auto moduleExit = reinterpret_cast<ModuleExit> (dlsym (library, "ModuleExit")))
                moduleExit();

        dlclose (library);
    }
}

std::vector<Vst::ParamID> DirectVst3Plugin::getParameterIds() const
{
    std::vector<Vst::ParamID> ids;

    for (int32 i = 0; i < controller->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};

        // An index whose info is refused is skipped, so the list can be shorter than the parameter
        // count.
        if (controller->getParameterInfo (i, info) == kResultOk)
            ids.push_back (info.id);
    }

    return ids;
}

// Stops first because VST3 allows setupProcessing only while the component is inactive. The block
// maximum is passed on unchanged, even 0.
bool DirectVst3Plugin::prepare (double sampleRate, int32 maxSamplesPerBlock)
{
    stop();

    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxSamplesPerBlock, sampleRate };

    if (processor->setupProcessing (setup) != kResultTrue || component->setActive (true) != kResultOk)
        return false;

    // Set only after both calls succeeded, so after a refusal stop has nothing to undo.
    active = true;
    processor->setProcessing (true);
    return true;
}

// Undoes prepare in reverse order. The flag makes repeated calls, and the destructor's call on an
// instance that was never prepared, return before the processor is touched.
void DirectVst3Plugin::stop()
{
    if (! active)
        return;

    processor->setProcessing (false);
    component->setActive (false);
    active = false;
}

bool DirectVst3Plugin::process (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output,
                                Vst::IParameterChanges* changes, Vst::ProcessContext* context)
{
    jassert (input.getNumChannels() == 2 && output.getNumChannels() == 2);
    jassert (input.getNumSamples() == output.getNumSamples());

    // The buses point straight into the caller's buffers without copying. The casts only satisfy
    // the non-const float** that VST3 uses for inputs and outputs alike.
    Vst::AudioBusBuffers inputBus, outputBus;
    inputBus.numChannels = 2;
    inputBus.channelBuffers32 = const_cast<float**> (input.getArrayOfReadPointers());
    outputBus.numChannels = 2;
    outputBus.channelBuffers32 = const_cast<float**> (output.getArrayOfWritePointers());

    // Fields not assigned below keep the null of the SDK's constructor: the plug-in gets no event
    // lists and no place for output parameter changes.
    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = output.getNumSamples();
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
    data.inputParameterChanges = changes;
    data.processContext = context;

    return processor->process (data) == kResultTrue;
}

juce::MemoryBlock DirectVst3Plugin::getComponentState()
{
    MemoryStream stream;

    if (component->getState (&stream) != kResultOk)
    {
        ADD_FAILURE() << "the component does not give its state";
        return {};
    }

    // The block copies the bytes, which would otherwise go with the local stream.
    return { stream.getData(), (size_t) stream.getSize() };
}

bool DirectVst3Plugin::setComponentState (const juce::MemoryBlock& state)
{
    // Two streams over the same bytes, since each keeps its own read position and the controller
    // must start at the beginning. They do not own the memory, so the state has to outlast both
    // calls.
    MemoryStream forComponent (const_cast<void*> (state.getData()), (TSize) state.getSize());
    MemoryStream forController (const_cast<void*> (state.getData()), (TSize) state.getSize());

    if (component->setState (&forComponent) != kResultOk)
        return false;

    // The SDK's controller base, which JUCE's controller ends with, answers
    // "not implemented" after taking the values; hosts go on either way.
    controller->setComponentState (&forController);
    return true;
}
