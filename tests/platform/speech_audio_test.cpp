// Speech through the sound device: SDL's "disk" audio driver stands in for a sound card and
// writes what it plays, in real time, to a file. A spoken name comes out as about a second of
// audio; a stop drops what is still queued, so a long text stopped early leaves a short one.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/desktop/espeak_tts.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

using platform::EspeakSpeech;
constexpr int kRate = 22050;  // espeak-ng's, which the device is opened at

// Seconds between the first and the last sample louder than the noise floor, and the RMS of
// the samples between them.
struct Heard {
    double seconds = 0, rms = 0;
};

Heard listen(const std::string& raw) {
    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    size_t first = s.size(), last = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::abs(int(s[i])) > 300) {
            first = std::min(first, i);
            last = i;
        }
    Heard h;
    if (first >= last) return h;
    double sum = 0;
    for (size_t i = first; i <= last; ++i) sum += double(s[i]) * s[i];
    h.seconds = double(last - first) / kRate;
    h.rms = std::sqrt(sum / double(last - first + 1)) / 32768.0;
    return h;
}

struct DiskAudio : ::testing::Test {
    platform_test::ScratchFolder folder;
    std::string raw = folder / "played.raw";
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    static void wait_quiet(const EspeakSpeech& tts, double at_most) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(at_most);
        while (tts.speaking() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
};

}  // namespace

TEST_F(DiskAudio, ASpokenNameIsPlayedInFull) {
    {
        EspeakSpeech tts(EspeakSpeech::Output::speakers);
        ASSERT_TRUE(tts.initialise("en-US"));
        if (!tts.audible()) GTEST_SKIP() << "SDL has no disk audio driver: " << SDL_GetError();
        tts.speak("Left femur");
        wait_quiet(tts, 5);
        EXPECT_FALSE(tts.speaking());
    }  // shut down: the device closes
    Heard h = listen(raw);
    EXPECT_GT(h.seconds, 0.4);
    EXPECT_LT(h.seconds, 3.0);
    EXPECT_GT(h.rms, 0.01);
}

TEST_F(DiskAudio, AStopCutsALongTextShort) {
    std::string text;
    for (int i = 0; i < 6; ++i) text += "The femur is the longest and strongest bone of the body. ";
    {
        EspeakSpeech tts(EspeakSpeech::Output::speakers);
        ASSERT_TRUE(tts.initialise("en-US"));
        if (!tts.audible()) GTEST_SKIP() << "SDL has no disk audio driver: " << SDL_GetError();
        tts.speak(text);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        ASSERT_TRUE(tts.speaking());
        tts.stop();
        EXPECT_FALSE(tts.speaking());
        std::this_thread::sleep_for(std::chrono::milliseconds(400));  // silence is played now
    }
    Heard h = listen(raw);
    EXPECT_GT(h.seconds, 0.2);
    EXPECT_LT(h.seconds, 1.5);  // the whole text takes over fifteen seconds
}
