// molv_gui_bench: what the plug-in's editor costs the host's message thread.
//
// The built bundle is hosted as a DAW hosts it (JUCE's VST3 hosting, nothing
// of the plug-in linked in), its audio runs on a thread of its own at real-time
// pace with a playing transport, and its editor is shown at 1000 x 500 in a
// real top-level window under the X server of DISPLAY. Rounds alternate a
// period with the editor closed and one with it open; in each, the CPU time of
// every thread of the process is read before and after. The editor's cost is
// the difference between the two periods, so the host loop's own polling (it
// sleeps in steps of a millisecond and costs about as much as a small editor)
// and the host's own window are in both and drop out.
//
//     DISPLAY=:N build/bench/gui/molv_gui_bench [--seconds 10] [--rounds 3]
//         [--bpm 120] [--x-server-pid PID] [--threads] [--open-only]
//
// --open-only keeps the editor open for the whole time (rounds x seconds), to
// run under a profiler: perf record -g -- build/bench/gui/molv_gui_bench --open-only

#include "HostWindow.h"
#include "RealtimeTransport.h"
#include "XDisplayProbe.h"
#include "HostedPlugin.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
    using Brevant::Host::HostedPlugin;

    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int editorWidth = 1000, editorHeight = 500;

    // The transport's audio thread (RealtimeTransport names it so).
    constexpr const char* audioThreadName = "Molv test audio";

    struct Options
    {
        double seconds = 10.0;
        int rounds = 3;
        double bpm = 120.0;
        int serverPid = 0;
        bool openOnly = false;
        bool perThread = false;
    };

    bool parse (int argc, char** argv, Options& options)
    {
        for (int i = 1; i < argc; ++i)
        {
            const juce::String arg (argv[i]);
            const auto hasValue = i + 1 < argc;

            if (arg == "--seconds" && hasValue)             options.seconds = juce::String (argv[++i]).getDoubleValue();
            else if (arg == "--rounds" && hasValue)         options.rounds = juce::String (argv[++i]).getIntValue();
            else if (arg == "--bpm" && hasValue)            options.bpm = juce::String (argv[++i]).getDoubleValue();
            else if (arg == "--x-server-pid" && hasValue)   options.serverPid = juce::String (argv[++i]).getIntValue();
            else if (arg == "--open-only")                  options.openOnly = true;
            else if (arg == "--threads")                    options.perThread = true;
            else return false;
        }

        return options.seconds > 0.0 && options.rounds > 0 && options.bpm > 0.0;
    }

    //==============================================================================
    // CPU time per thread, in seconds, from the kernel's per-thread clocks: any
    // thread of this process can be read by its thread ID.
    double threadCpuSeconds (int tid)
    {
        // The clock ID the kernel defines for a thread's scheduler time, as
        // pthread_getcpuclockid builds it.
        const auto clock = static_cast<clockid_t> ((~static_cast<unsigned> (tid) << 3) | 6u);
        timespec t {};

        if (clock_gettime (clock, &t) != 0)
            return 0.0;

        return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
    }

    struct ThreadSample
    {
        std::string name;
        double cpuSeconds = 0.0;
    };

    std::map<int, ThreadSample> sampleThreads()
    {
        std::map<int, ThreadSample> threads;

        for (const auto& entry : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        {
            const auto tid = entry.getFileName().getIntValue();

            if (tid <= 0)
                continue;

            const auto name = entry.getChildFile ("comm").loadFileAsString().trim();
            threads[tid] = { name.toStdString(), threadCpuSeconds (tid) };
        }

        return threads;
    }

    // Another process's CPU time (user and system) from /proc, in seconds.
    double processCpuSeconds (int pid)
    {
        if (pid <= 0)
            return 0.0;

        const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();

        // The fields after the command name, which is in parentheses and may hold blanks.
        const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false), " ", {});

        if (fields.size() < 13)
            return 0.0;

        // utime and stime are the 14th and 15th fields of the line, 12th and
        // 13th after the name.
        const auto ticks = fields[11].getLargeIntValue() + fields[12].getLargeIntValue();
        return (double) ticks / (double) sysconf (_SC_CLK_TCK);
    }

    //==============================================================================
    struct Period
    {
        double wallSeconds = 0.0;
        double messageThread = 0.0;   // the host's thread, which runs the message loop
        double timerThreads = 0.0;    // the framework's timer threads (the host's and the plug-in's)
        double otherThreads = 0.0;    // the rest but audio: the plug-in's own message loop while its editor is closed
        double audio = 0.0;
        double server = 0.0;          // the X server, when its process ID was given
        std::map<std::string, double> byThreadName;

        static double percent (double cpu, double wall)   { return wall > 0.0 ? 100.0 * cpu / wall : 0.0; }
        double messagePercent() const    { return percent (messageThread, wallSeconds); }
        double timerPercent() const      { return percent (timerThreads, wallSeconds); }
        double otherPercent() const      { return percent (otherThreads, wallSeconds); }
        double audioPercent() const      { return percent (audio, wallSeconds); }
        double serverPercent() const     { return percent (server, wallSeconds); }
    };

    Period measure (double seconds, int serverPid)
    {
        using Clock = std::chrono::steady_clock;
        const auto messageTid = (int) getpid();   // the main thread runs the message loop

        const auto before = sampleThreads();
        const auto serverBefore = processCpuSeconds (serverPid);
        const auto start = Clock::now();

        while (std::chrono::duration<double> (Clock::now() - start).count() < seconds)
            HostedPlugin::pumpMessages (50);

        const auto wall = std::chrono::duration<double> (Clock::now() - start).count();
        const auto after = sampleThreads();

        Period period;
        period.wallSeconds = wall;
        period.server = processCpuSeconds (serverPid) - serverBefore;

        // Threads that came or went during the period count from zero or up to
        // their last reading; none is expected to.
        for (const auto& [tid, sample] : after)
        {
            const auto found = before.find (tid);
            const auto used = sample.cpuSeconds - (found != before.end() ? found->second.cpuSeconds : 0.0);

            if (tid == messageTid)
                period.messageThread += used;
            else if (sample.name == audioThreadName)
                period.audio += used;
            else if (sample.name == "JUCE Timer")
                period.timerThreads += used;
            else
                period.otherThreads += used;

            period.byThreadName[tid == messageTid ? std::string ("(message thread)")
                                                  : sample.name + " [" + std::to_string (tid) + "]"] += used;
        }

        return period;
    }

    void printThreads (const char* what, const Period& period)
    {
        std::printf ("  %s:", what);

        for (const auto& [name, cpu] : period.byThreadName)
            if (cpu > 0.0)
                std::printf ("  %s %.2f %%", name.c_str(), Period::percent (cpu, period.wallSeconds));

        std::printf ("\n");
    }

    double median (std::vector<double> values)
    {
        std::sort (values.begin(), values.end());
        const auto n = values.size();
        return n == 0 ? 0.0 : (n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]));
    }

    //==============================================================================
    class Bench
    {
    public:
        explicit Bench (const Options& o) : options (o) {}

        int run()
        {
            juce::String error;
            plugin = HostedPlugin::load (juce::File (MOLV_BENCH_BUNDLE), sampleRate, blockSize, error);

            if (plugin == nullptr || ! plugin->prepareStereo (sampleRate, blockSize))
                return fail ("could not host " + juce::String (MOLV_BENCH_BUNDLE) + ": " + error);

            // The playing sequence steps in sixteenths: RATE 0.75 with SYNC "Straight".
            if (! setText ("SEQUENCE", "0") || ! setText ("RATES0", "0.75") || ! setText ("SYNCS0", "Straight"))
                return fail ("the plug-in lacks SEQUENCE, RATES0 or SYNCS0");

            HostedPlugin::pumpMessages (200);

            transport = std::make_unique<MolvWindowTests::RealtimeTransport> (plugin->getInstance(), sampleRate, blockSize);
            transport->setTempo (options.bpm);
            transport->start();

            std::printf ("Molv GUI cost: editor %d x %d, transport playing 1/16 steps at %.0f bpm (%.0f ms a step)\n",
                         editorWidth, editorHeight, options.bpm, 15000.0 / options.bpm);
            std::printf ("%s on %d cores; %d rounds of %.0f s each way\n\n",
                         juce::SystemStats::getCpuModel().toRawUTF8(), juce::SystemStats::getNumCpus(),
                         options.rounds, options.seconds);

            // One open and close first, so that first-use work (fonts, pictures)
            // is not counted against the editor.
            if (! openEditor())
                return fail ("the editor did not open");

            HostedPlugin::pumpMessages (2000);
            closeEditor();

            if (options.openOnly)
                return runOpenOnly();

            std::vector<double> editorCost, messageCost, timerCost, otherClosed, serverCost;
            std::printf ("CPU time in %% of one core. The editor's cost is what opening it adds on the message\n"
                         "thread; the framework's timer threads, which wake that thread, are shown beside it\n\n");
            std::printf ("%-6s %-24s %-24s %-17s %8s\n", "", "message thread", "timer threads", "plug-in's loop", "");
            std::printf ("%-6s %11s %12s %11s %12s %17s %8s\n", "round", "closed", "open", "closed", "open", "closed", "editor");
            std::printf ("%-6s %24s %24s %17s %8s\n", "", "", "", "", "(+timers)");

            for (int round = 1; round <= options.rounds; ++round)
            {
                HostedPlugin::pumpMessages (1000);
                const auto closed = measure (options.seconds, options.serverPid);

                if (! openEditor())
                    return fail ("the editor did not open");

                HostedPlugin::pumpMessages (1000);
                const auto open = measure (options.seconds, options.serverPid);
                closeEditor();

                const auto message = open.messagePercent() - closed.messagePercent();
                const auto timer = open.timerPercent() - closed.timerPercent();
                messageCost.push_back (message);
                timerCost.push_back (timer);
                editorCost.push_back (message + timer);
                otherClosed.push_back (closed.otherPercent() - open.otherPercent());
                serverCost.push_back (open.serverPercent() - closed.serverPercent());

                std::printf ("%-6d %11.2f %12.2f %11.2f %12.2f %17.2f %8.2f (%.2f)\n", round,
                             closed.messagePercent(), open.messagePercent(), closed.timerPercent(), open.timerPercent(),
                             closed.otherPercent(), message, message + timer);

                if (options.perThread)
                {
                    printThreads ("closed", closed);
                    printThreads ("open", open);
                }

                if (round == options.rounds)
                    std::printf ("\naudio thread: %.2f %% closed, %.2f %% open\n", closed.audioPercent(), open.audioPercent());
            }

            std::printf ("the host loop's own polling (1 ms steps) is in both periods of the message thread and drops out;\n"
                         "the plug-in's own message loop runs only while its editor is closed (%.2f %%, median) and is not counted\n",
                         median (otherClosed));
            std::printf ("\neditor on the message thread, median of %d rounds: %.2f %% of one core (goal: below 1 %%)\n",
                         options.rounds, median (messageCost));
            std::printf ("with the framework's timer threads it wakes: %.2f %% (timer threads alone %.2f %%)\n",
                         median (editorCost), median (timerCost));

            if (options.serverPid > 0)
                std::printf ("X server drawing the editor, median: %.2f %% of one core\n", median (serverCost));

            transport->stop();
            return 0;
        }

    private:
        int runOpenOnly()
        {
            if (! openEditor())
                return fail ("the editor did not open");

            HostedPlugin::pumpMessages (1000);
            const auto open = measure (options.seconds * options.rounds, options.serverPid);
            closeEditor();
            transport->stop();

            std::printf ("editor open for %.0f s: message thread %.2f %%, timer threads %.2f %% of one core\n",
                         open.wallSeconds, open.messagePercent(), open.timerPercent());
            return 0;
        }

        bool setText (const juce::String& id, const juce::String& text)
        {
            auto* parameter = plugin->findParameter (id);

            if (parameter == nullptr)
                return false;

            HostedPlugin::setNormalisedValue (*parameter, parameter->getValueForText (text));
            return true;
        }

        bool openEditor()
        {
            if (window == nullptr)
                window = std::make_unique<MolvWindowTests::HostWindow> (juce::Point<int> { 40, 40 });

            std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->getInstance().createEditorIfNeeded());

            if (editor == nullptr)
                return false;

            auto* hosted = editor.get();
            window->setEditor (std::move (editor));
            hosted->setSize (editorWidth, editorHeight);
            HostedPlugin::pumpMessages (500);
            return hosted->getWidth() == editorWidth && hosted->getHeight() == editorHeight;
        }

        void closeEditor()
        {
            // The view goes, as when a host closes a plug-in window; the host's
            // window stays (empty), so that its own drawing is in both periods.
            if (window != nullptr)
                window->setEditor (nullptr);

            HostedPlugin::pumpMessages (200);
        }

        int fail (const juce::String& message)
        {
            std::fprintf (stderr, "molv_gui_bench: %s\n", message.toRawUTF8());

            if (transport != nullptr)
                transport->stop();

            return 1;
        }

        Options options;
        std::unique_ptr<HostedPlugin> plugin;
        std::unique_ptr<MolvWindowTests::RealtimeTransport> transport;
        std::unique_ptr<MolvWindowTests::HostWindow> window;
    };
}

int main (int argc, char** argv)
{
    Options options;

    if (! parse (argc, argv, options))
    {
        std::fprintf (stderr, "usage: molv_gui_bench [--seconds S] [--rounds N] [--bpm BPM] [--x-server-pid PID] [--threads] [--open-only]\n");
        return 2;
    }

    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        std::fprintf (stderr, "molv_gui_bench: no DISPLAY; run it under an X server, e.g. Xvfb :N -screen 0 1600x1200x24\n");
        return 2;
    }

    MolvWindowTests::XDisplayProbe::installErrorHandler();
    juce::ScopedJuceInitialiser_GUI juce;
    const auto result = Bench (options).run();
    HostedPlugin::pumpMessages (100);
    return result;
}
