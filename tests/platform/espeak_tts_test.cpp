/*
 * Runs the eSpeak speech code with no sound device, from choosing a voice for a locale to live
 * speech and WAV files. The live tests build EspeakSpeech with silent output and take it through
 * initialise, speak, and stop or shutdown, polling speaking() to learn when it is done. The WAV
 * tests call synthesize_to_wav, and one has the sox program measure the result, so that test is
 * skipped where sox is absent.
 */
#include "platform/desktop/espeak_tts.hpp"

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include "tests/support/scratch_folder.hpp"

namespace {

using platform::EspeakSpeech;

std::string lower(std::string s) {
    // Taking unsigned char matters: std::tolower is undefined for the negative values a plain char
    // can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Waits for the utterance to finish; synthesis without a device runs faster than speech.
bool wait_until_quiet(const EspeakSpeech& tts) {
    // The limit makes speech that never ends a failed test instead of a hang.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (tts.speaking()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(EspeakVoices, LocalesMapToTheRegionsVoiceOrTheLanguagesOrNone) {
    struct Case {
        const char* locale;
        const char* expected_part;  // nullptr: no voice
    };
    // Where a region is not insisted on, only the language is expected: de-AT passes with any
    // voice whose name contains "de".
    const Case cases[] = {
        {"en-US", "en-us"}, {"en_GB.UTF-8", "en"}, {"pt-BR", "pt-br"}, {"de-AT", "de"},
        {"fr", "fr"},       {"xx-YY", nullptr},    {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const std::string voice = platform::espeak_voice_for(c.locale);
        if (!c.expected_part) {
            EXPECT_EQ(voice, "");
        } else {
            EXPECT_NE(lower(voice).find(c.expected_part), std::string::npos) << voice;
            // rfind with position 0 can match only at the start, so this is a "does not begin
            // with" test.
            EXPECT_EQ(voice.rfind("mb/", 0), std::string::npos) << "MBROLA voices need data that is not installed";
        }
    }
}

TEST(EspeakSpeech, InitialiseSucceedsOnlyForALanguageEspeakSpeaks) {
    EspeakSpeech tts(EspeakSpeech::Output::silent);
    EXPECT_FALSE(tts.initialise("xx-YY"));
    // The same object is used again, so a refused locale must not spoil a later initialise.
    EXPECT_TRUE(tts.initialise("en-US"));
    EXPECT_NE(lower(tts.voice()).find("en-us"), std::string::npos);
    EXPECT_FALSE(tts.audible());
}

TEST(EspeakSpeech, SpeakingWithoutASoundDeviceReturnsAtOnceAndFinishes) {
    EspeakSpeech tts(EspeakSpeech::Output::silent);
    tts.speak("ignored before initialise");
    EXPECT_FALSE(tts.speaking());
    ASSERT_TRUE(tts.initialise("en-US"));
    tts.speak("Left femur");
    tts.speak("Right femur");  // queued behind the first
    EXPECT_TRUE(wait_until_quiet(tts));
    tts.shutdown();
    tts.speak("ignored after shutdown");
    EXPECT_FALSE(tts.speaking());
}

TEST(EspeakSpeech, StopSilencesAtOnce) {
    EspeakSpeech tts(EspeakSpeech::Output::silent);
    ASSERT_TRUE(tts.initialise("en-US"));
    std::string long_text;
    // About 9,800 characters, so that plenty is left unspoken when stop() is called.
    for (int i = 0; i < 200; ++i) long_text += "The femur is the longest bone of the human body. ";
    tts.speak(long_text);
    tts.stop();
    // Checked without waiting: stop() must have ended the speech by the time it returns.
    EXPECT_FALSE(tts.speaking());
}

// The figures `sox FILE -n stat` prints, by name.
std::map<std::string, double> sox_stat(const std::string& path) {
    std::map<std::string, double> stats;
    // sox prints these figures on standard error, hence the redirection into the pipe.
    FILE* pipe = popen(("sox '" + path + "' -n stat 2>&1").c_str(), "r");
    if (!pipe) return stats;
    char line[256];
    while (fgets(line, sizeof line, pipe)) {
        std::string s = line;
        auto colon = s.find(':');
        if (colon == std::string::npos) continue;
        std::string name = s.substr(0, colon);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        try {
            // "Length (seconds):   1.05" is stored as 1.05 under "Length (seconds)". Spaces inside
            // a name stay, as in "RMS     amplitude". Where no number follows the colon, stod
            // throws and the line is skipped.
            stats[name] = std::stod(s.substr(colon + 1));
        } catch (...) {}
    }
    pclose(pipe);
    return stats;
}

TEST(EspeakWav, SpeechOfAPartNameIsAudibleAndAboutASecondLong) {
    if (std::system("command -v sox > /dev/null") != 0) GTEST_SKIP() << "sox is not installed";
    platform_test::ScratchFolder folder;
    const std::string path = folder / "femur.wav";
    std::string error;
    ASSERT_TRUE(platform::synthesize_to_wav("Left femur", "en-US", path, &error)) << error;

    auto stats = sox_stat(path);
    // Checked first because operator[] would quietly add a missing name as 0.
    ASSERT_TRUE(stats.count("Length (seconds)")) << "sox could not read " << path;
    EXPECT_GT(stats["Length (seconds)"], 0.4);
    EXPECT_LT(stats["Length (seconds)"], 3.0);
    // A silent file could have the right length, so loudness is checked too.
    EXPECT_GT(stats["Maximum amplitude"], 0.1);
    EXPECT_GT(stats["RMS     amplitude"], 0.01);
}

TEST(EspeakWav, WavSynthesisLeavesALiveVoiceWorking) {
    platform_test::ScratchFolder folder;
    EspeakSpeech tts(EspeakSpeech::Output::silent);
    ASSERT_TRUE(tts.initialise("en-US"));
    tts.speak("Left femur");
    // eSpeak's state is shared by the whole process, so a German file made amid live English
    // speech could disturb it.
    ASSERT_TRUE(platform::synthesize_to_wav("Linker Oberschenkelknochen", "de-DE", folder / "de.wav"));
    tts.speak("Right femur");
    EXPECT_TRUE(wait_until_quiet(tts));
    EXPECT_TRUE(platform::synthesize_to_wav("Left femur", "en-US", folder / "en.wav"));
}

TEST(EspeakWav, FailuresGiveAReason) {
    platform_test::ScratchFolder folder;
    std::string error;
    EXPECT_FALSE(platform::synthesize_to_wav("Left femur", "xx-YY", folder / "x.wav", &error));
    EXPECT_NE(error.find("xx-YY"), std::string::npos) << error;
    EXPECT_FALSE(platform::synthesize_to_wav("Left femur", "en-US", folder / "no/such/folder/x.wav", &error));
    EXPECT_NE(error.find("x.wav"), std::string::npos) << error;
}

}  // namespace
