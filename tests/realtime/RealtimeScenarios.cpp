/*
 * Drives a processor through a table of scenarios, each a stream of blocks with its own rates,
 * sizes, settings and changes over time. The run function sets up a fresh processor and play head,
 * then for each block lets the scenario change something, fills the buffer, calls processBlock
 * between the two callbacks and moves the play head on. Scenario changes reach the processor
 * through Host, which holds references to the processor and to the position its play head reports.
 */
#include "RealtimeScenarios.h"
#include "support/TestPlayHead.h"

#include <cmath>
#include <limits>

namespace RealtimeScenarios
{
    namespace
    {
        std::vector<Scenario> makeScenarios()
        {
            std::vector<Scenario> list;

            // Keeps the defaults of Scenario: 400 blocks of 512 samples at 48 kHz, with no
            // settings changed.
            list.push_back ({ "DefaultPatchSynced" });
            list.push_back ({ "FreeRunningFast", 48000.0, 512, 512, 400, { { "SYNCS0", 0.0f }, { "RATES0", 1.0f } } });
            list.push_back ({ "Reverse", 44100.0, 512, 512, 400, { { "REVERSE_MODES0", 1.0f }, { "SUSTAINS0", 0.6f } } });
            list.push_back ({ "SoftClip", 48000.0, 512, 512, 400, { { "SOFTCLIP", 1.0f }, { "PREAMP", 1.0f }, { "INPUT", 1.0f } } });
            // The cutoff climbs from 0.2 in steps of 0.014 to 0.886 and falls back every 50
            // blocks, so it moves before each block.
            list.push_back ({ "HeavyPatchSmallBlocks", 48000.0, 32, 32, 3000,
                              { { "SOFTCLIP", 1.0f }, { "REVERSE_MODES0", 1.0f }, { "SYNCS0", 0.0f }, { "RATES0", 1.0f } },
                              [] (Host& host, int block) { host.set ("FILTER_CUTOFFS0", 0.2f + 0.7f * (float) ((block % 50) / 50.0)); } });
            // Switches on at block 0, off at 37, on again at 74, and so on.
            list.push_back ({ "BypassToggles", 48000.0, 512, 512, 400, {},
                              [] (Host& host, int block) { if (block % 37 == 0) host.set ("BYPASS", (block / 37) % 2 == 0 ? 1.0f : 0.0f); } });
            // Steps through 0 to 7 and wraps: block 23 selects 1, block 184 selects 0 again.
            list.push_back ({ "SequenceSwitches", 48000.0, 256, 256, 800, { { "SYNCS3", 0.0f }, { "REVERSE_MODES5", 1.0f } },
                              [] (Host& host, int block) { if (block % 23 == 0) host.set ("SEQUENCE", (float) ((block / 23) % 8)); } });
            list.push_back ({ "ParameterChangesMidStream", 48000.0, 512, 512, 600, {},
                              [] (Host& host, int block)
                              {
                                  // A spread of values from 0 to 0.99 that jumps between blocks:
                                  // block 14 gives 98 % 100, so 0.98, and goes to case 2.
                                  const auto phase = (float) ((block * 7) % 100) / 100.0f;
                                  switch (block % 12)
                                  {
                                      case 0:  host.set ("ATTACKS0", phase * 0.1f); break;
                                      case 1:  host.set ("DECAYS0", phase * 0.3f); break;
                                      case 2:  host.set ("SUSTAINS0", phase); break;
                                      case 3:  host.set ("RELEASES0", phase * 0.5f); break;
                                      case 4:  host.set ("FILTER_CUTOFFS0", phase); break;
                                      case 5:  host.set ("FILTER_MODES0", (float) ((block / 12) % 2)); break;
                                      case 6:  host.set ("PAN_ROWS0" + juce::String (block % 32), phase * 2.0f - 1.0f); break;
                                      case 7:  host.set ("MIXS0", phase); break;
                                      case 8:  host.set ("MASTER_MIX", phase); break;
                                      case 9:  host.set ("LENGTHS0", (float) ((block / 12) % 9)); break;
                                      case 10: host.set ("RATES0", phase); break;
                                      default: host.set ("SYNCS0", (float) ((block / 12) % 4)); break;
                                  }

                                  // Comes on top of the change above. Index and value both follow
                                  // block / 5, so odd indices get 1 and even ones 0: block 35 sets
                                  // index 7 to 1.
                                  if (block % 5 == 0)
                                      host.set ("AMP_ROWS0" + juce::String ((block / 5) % 32), (float) ((block / 5) % 2));
                              } });
            list.push_back ({ "HostTransportMoves", 44100.0, 512, 512, 400, {},
                              [] (Host& host, int block)
                              {
                                  // A cycle of 50 blocks: tempo 133 at 0, stop at 10, start at 20,
                                  // a jump to a negative position at 30, tempo 0 at 40 and NaN at
                                  // 45, until block 50 restores 133.
                                  auto& p = host.position;
                                  if (block % 50 == 10) p.setIsPlaying (false);
                                  if (block % 50 == 20) p.setIsPlaying (true);
                                  if (block % 50 == 30) p.setPpqPosition (-7.25);
                                  if (block % 50 == 40) p.setBpm (0.0);
                                  if (block % 50 == 45) p.setBpm (std::numeric_limits<double>::quiet_NaN());
                                  if (block % 50 == 0) p.setBpm (133.0);
                              } });
            // Passes 1000 samples after preparing for 128, so a block is nearly eight times the
            // announced size.
            list.push_back ({ "BlocksLongerThanPrepared", 48000.0, 128, 1000, 200, { { "SYNCS0", 0.0f }, { "RATES0", 0.8f } } });
            list.push_back ({ "SingleSampleBlocks", 96000.0, 1, 1, 20000, { { "REVERSE_MODES0", 1.0f } } });

            return list;
        }
    }

    void Host::set (const juce::String& id, float plainValue)
    {
        // The host-side setter takes a value from 0 to 1, so the plain value is converted through
        // the parameter's own range. The id must name an existing parameter.
        auto* parameter = processor.valueTreeState.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    const std::vector<Scenario>& all()
    {
        // Built on the first call, so it does not depend on the order in which globals are
        // initialised.
        static const auto scenarios = makeScenarios();
        return scenarios;
    }

    void run (const Scenario& scenario, const std::function<void()>& enter, const std::function<void()>& exit)
    {
        TemplateProcessor processor;
        auto playHead = TestPlayHead::playing (120.0, 0.0);
        processor.setPlayHead (&playHead);

        // Refers to the position inside the play head, so an edit made between blocks is what the
        // next processBlock reads.
        Host host { processor, *playHead.info };

        // Applied before prepareToPlay, so the processor is prepared with the scenario's settings
        // in place.
        for (const auto& [id, value] : scenario.settings)
            host.set (id, value);

        processor.prepareToPlay (scenario.sampleRate, scenario.preparedBlockSize);

        juce::AudioBuffer<float> buffer (2, scenario.blockSize);
        juce::MidiBuffer midi;
        int64_t sampleNumber = 0;

        for (int block = 0; block < scenario.numBlocks; ++block)
        {
            if (scenario.betweenBlocks)
                scenario.betweenBlocks (host, block);

            // The buffer is processed in place and must be refilled each time. sampleNumber runs
            // on across blocks, which keeps the sine free of jumps at block edges.
            for (int i = 0; i < scenario.blockSize; ++i, ++sampleNumber)
            {
                // Lies between -0.7 and 0.9; the offset makes it asymmetric, and the right channel
                // gets it inverted.
                const auto x = 0.8f * (float) std::sin ((double) sampleNumber * 0.031) + 0.1f;
                buffer.setSample (0, i, x);
                buffer.setSample (1, i, -x);
            }

            enter();
            processor.processBlock (buffer, midi);
            exit();

            // Advances by 2 quarter notes per second, the pace of 120 BPM, whatever tempo is set,
            // so a tempo of 0 or NaN cannot spoil the position. 512 samples at 48 kHz add about
            // 0.0213. A stopped transport stays where it is.
            if (const auto ppq = playHead.info->getPpqPosition(); ppq.hasValue() && playHead.info->getIsPlaying())
                playHead.info->setPpqPosition (*ppq + scenario.blockSize * 2.0 / scenario.sampleRate);
        }
    }
}
