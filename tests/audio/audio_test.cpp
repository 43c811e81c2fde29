#include "platform/audio/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/app/engine.h"
#include "platform/audio/resample.h"
#include "platform/audio/wav.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string Le32(std::uint32_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff), static_cast<char>(v >> 16 & 0xff),
            static_cast<char>(v >> 24 & 0xff)};
}
std::string Le16(std::uint16_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
}

// A 16-bit mono PCM WAV of `samples` samples at `rate`; `declared` overrides the data chunk's size.
std::string Wav(std::uint32_t samples, std::uint32_t rate = 8000, std::int64_t declared = -1,
                bool extraChunk = false) {
    std::string fmt =
        "fmt " + Le32(16) + Le16(1) + Le16(1) + Le32(rate) + Le32(rate * 2) + Le16(2) + Le16(16);
    std::string extra = extraChunk ? "LIST" + Le32(3) + std::string("abc") + std::string(1, '\0') : "";
    std::uint32_t bytes = samples * 2;
    std::string data = "data" + Le32(declared >= 0 ? static_cast<std::uint32_t>(declared) : bytes) +
                       std::string(bytes, '\0');
    std::string body = "WAVE" + fmt + extra + data;
    return "RIFF" + Le32(static_cast<std::uint32_t>(body.size())) + body;
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Get().Reset();
        oldData_ = Paths::DataDir();
        dir_ = fs::temp_directory_path() / ("glomper_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "Audio");
        Paths::SetDataDir(dir_.string());
        WriteClip("half", Wav(4000));    // 0.5 s
        WriteClip("short", Wav(2720));   // 0.34 s
        WriteClip("music", Wav(16000));  // 2 s
    }
    void TearDown() override {
        // Also runs after tests that started no helper or already shut it down, so Shutdown has to
        // accept both.
        AudioHelper::Shutdown();
        Engine::Get().Reset();
        Paths::SetDataDir(oldData_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void WriteClip(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the clip is written out
        // before anything reads it.
        std::ofstream(dir_ / "Audio" / (name + ".wav"), std::ios::binary) << bytes;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0f / 60.0f);
    }
    // Counts from 1 and reads the flag after each frame, so the result is the frame in which it
    // was set; -1 means it stayed false up to the limit and matches no expected count.
    static int FramesUntil(const bool& flag, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Engine::Get().Frame(1.0f / 60.0f);
            if (flag) return i;
        }
        return -1;
    }
    std::string oldData_;
    fs::path dir_;
};

TEST_F(AudioTest, TrackedPlayCompletesAfterTheClipLengthInGameTime) {
    AudioHelper* audio = AudioHelper::Start(MakeNullAudioBackend());
    ASSERT_STREQ(audio->backendName(), "null");
    // 0.5 s is exactly 30 frames; 0.34 s is 20.4 frames, so the 21st frame start is the first past its end.
    for (auto [clip, frames] : {std::pair{"half", 30}, std::pair{"short", 21}}) {
        SCOPED_TRACE(clip);
        bool done = false;
        SoundHandle h = audio->Play(clip);
        h.OnComplete([&] { done = true; });
        EXPECT_TRUE(h.IsPlaying());
        EXPECT_EQ(FramesUntil(done, 100), frames);
        EXPECT_FALSE(h.IsPlaying());
        EXPECT_EQ(audio->playingEffects(), 0u);
    }
    // Time scale 0 (a paused game) does not hold sounds back: they run on real time.
    Time::SetTimeScale(0);
    bool done = false;
    // The handle is dropped at once; neither the sound nor its callback depends on keeping it.
    audio->Play("half").OnComplete([&] { done = true; });
    EXPECT_EQ(FramesUntil(done, 100), 30);
    Time::SetTimeScale(1);
}

// A faster rate is a shorter clip of the same sound: every frame of the result is the source read that
// much further on, so a tone comes out higher by the rate.
TEST_F(AudioTest, AHigherRateGivesAShorterClipOfTheSameSound) {
    constexpr int kFrames = 8000;
    constexpr double kPi = 3.14159265358979;
    auto tone = [](double at) { return 12000 * std::sin(2 * kPi * 440 * at / 44100); };
    std::vector<std::int16_t> stereo(kFrames * 2);
    for (int i = 0; i < kFrames; ++i) {
        stereo[2 * i] = static_cast<std::int16_t>(std::lround(tone(i)));
        stereo[2 * i + 1] = static_cast<std::int16_t>(-stereo[2 * i]);  // the channels stay apart
    }
    for (float rate : {0.5f, 1.0f, 1.1225f, 1.5f, 2.0f}) {
        SCOPED_TRACE(rate);
        std::vector<std::int16_t> out = ResamplePcm16(stereo, 2, rate);
        const double frames = static_cast<double>(out.size()) / 2;
        EXPECT_NEAR(frames, kFrames / rate, 1.0);
        double worst = 0;
        for (std::size_t i = 0; i < out.size() / 2; ++i) {
            worst = std::max(worst, std::abs(out[2 * i] - tone(static_cast<double>(i) * rate)));
            ASSERT_EQ(out[2 * i + 1], -out[2 * i]) << "frame " << i;
        }
        // Straight-line reads between samples of a 440 Hz tone stay within a fraction of a percent.
        EXPECT_LT(worst, 60) << "not the same sound sped up";
    }
    // Out-of-range and nonsense rates stay playable; an empty clip stays empty.
    EXPECT_EQ(ResamplePcm16(stereo, 2, 100).size() / 2, static_cast<std::size_t>((kFrames - 1) / 4 + 1));
    EXPECT_EQ(ResamplePcm16(stereo, 2, std::nanf("")), stereo);
    EXPECT_TRUE(ResamplePcm16({}, 2, 1.5f).empty());
    EXPECT_TRUE(ResamplePcm16(stereo, 0, 1.5f).empty());

    // Without a device the faster play still ends sooner, as it would with sound: 0.5 s at 1.25 is 24 frames.
    AudioHelper* audio = AudioHelper::Start(MakeNullAudioBackend());
    bool done = false;
    audio->Play("half", 1, 1.25f).OnComplete([&] { done = true; });
    EXPECT_EQ(FramesUntil(done, 100), 24);
    EXPECT_NEAR(audio->ClipLength("half"), 0.5f, 1e-6) << "the clip itself keeps its length";
}

TEST_F(AudioTest, BakedClipLengthMatchesItsWav) {
    Paths::SetDataDir(GLOMPER_DATA_DIR);
    AudioHelper* audio = AudioHelper::Start(MakeNullAudioBackend());
    WavInfo info;
    ASSERT_TRUE(ReadWavInfo(std::string(GLOMPER_DATA_DIR) + "/Audio/jump.wav", info));
    EXPECT_GT(info.seconds, 0.1);
    EXPECT_NEAR(audio->ClipLength("jump"), info.seconds, 1e-6);
    bool done = false;
    audio->Play("jump").OnComplete([&] { done = true; });
    int frames = FramesUntil(done, 600);
    // The end falls in the last frame: with 0.34 s that would be frame 21, since 21 / 60 = 0.35 is
    // past it and 20 / 60 = 0.333 is not. The 1e-4 allows for rounding in the summed frame times.
    EXPECT_GE(frames / 60.0, info.seconds - 1e-4);
    EXPECT_LT((frames - 1) / 60.0, info.seconds);
}

TEST_F(AudioTest, GlobalPauseHoldsMusicAndEffectsAndNewPlays) {
    AudioHelper* audio = AudioHelper::Start(MakeNullAudioBackend());
    audio->PlayBackground("music", 0.8f, /*loop=*/false);  // not looping, so we can see whether it runs
    bool effectDone = false, lateDone = false;
    audio->Play("half").OnComplete([&] { effectDone = true; });
    Frames(10);
    audio->SetPaused(true);
    audio->Play("half").OnComplete([&] { lateDone = true; });  // started while paused: held too
    Frames(300);
    EXPECT_FALSE(effectDone);
    EXPECT_FALSE(lateDone);
    EXPECT_EQ(audio->playingEffects(), 2u);
    audio->SetPaused(false);
    // 30 frames less the 10 before the pause. The late effect needs its full 30 from here, so
    // after these 20 it has 10 left.
    EXPECT_EQ(FramesUntil(effectDone, 100), 20) << "the first effect resumes where it stopped";
    EXPECT_EQ(FramesUntil(lateDone, 100), 10);
    // Music lasts 120 frames and has run for 10 + 30; had the 300 paused ones counted, it would be
    // over.
    EXPECT_EQ(audio->backgroundClip(), "music");
}

// Records what the helper asks of a device.
struct FakeBackend : AudioBackend {
    struct Voice {
        float volume;
        bool loop, paused, stopped = false;
    };
    std::map<int, Voice>* voices;
    bool* paused;
    std::vector<std::string> loaded, streamed;  // clip file names
    explicit FakeBackend(std::map<int, Voice>* v, bool* p) : voices(v), paused(p) {}
    const char* Name() const override { return "fake"; }
    int Load(const std::string& path, float& seconds) override {
        if (!fs::exists(path)) return -1;
        loaded.push_back(fs::path(path).stem().string());
        seconds = 1;
        return 0;
    }
    int LoadStream(const std::string& path, float& seconds) override {
        if (!fs::exists(path)) return -1;
        streamed.push_back(fs::path(path).stem().string());
        seconds = 1;
        return 0;
    }
    int Start(int, float volume, bool loop, bool p, float) override {
        int id = static_cast<int>(voices->size()) + 1;
        (*voices)[id] = {volume, loop, p};
        return id;
    }
    void Stop(int v) override { (*voices)[v].stopped = true; }
    void SetVolume(int v, float volume) override { (*voices)[v].volume = volume; }
    void SetPaused(bool p) override { *paused = p; }
    void CollectFinished(float, std::vector<int>&) override {}
};

TEST_F(AudioTest, VolumesPauseAndTheBackgroundTrackReachTheDevice) {
    std::map<int, FakeBackend::Voice> v;
    bool devicePaused = false;
    auto fake = std::make_unique<FakeBackend>(&v, &devicePaused);
    FakeBackend* device = fake.get();
    AudioHelper* audio = AudioHelper::Start(std::move(fake));
    audio->PlayBackground("music", 0.6f);
    audio->SetEffectVolume(0.5f);
    audio->PlayOneShot("half", 0.5f);
    SoundHandle tracked = audio->Play("short");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(device->streamed, std::vector<std::string>{"music"}) << "music plays from its file";
    EXPECT_EQ(device->loaded, (std::vector<std::string>{"half", "short"}));
    EXPECT_TRUE(v[1].loop);
    EXPECT_FLOAT_EQ(v[1].volume, 0.6f) << "music ignores the effect volume";
    EXPECT_FLOAT_EQ(v[2].volume, 0.25f);
    EXPECT_FLOAT_EQ(v[3].volume, 0.5f);

    audio->SetEffectVolume(0);  // the loading panel silences effects that already play
    EXPECT_FLOAT_EQ(v[2].volume, 0);
    EXPECT_FLOAT_EQ(v[3].volume, 0);
    EXPECT_FLOAT_EQ(v[1].volume, 0.6f);

    audio->SetPaused(true);
    EXPECT_TRUE(devicePaused);
    audio->PlayOneShot("half");
    EXPECT_TRUE(v[4].paused) << "a sound started while paused starts held";
    audio->SetPaused(false);
    EXPECT_FALSE(devicePaused);

    EXPECT_TRUE(audio->IsBackgroundPlaying("music"));
    EXPECT_FALSE(audio->IsBackgroundPlaying("half"));
    audio->PlayBackground("half", 1);
    EXPECT_TRUE(v[1].stopped) << "one track at a time";
    EXPECT_EQ(audio->backgroundClip(), "half");
    EXPECT_FLOAT_EQ(audio->backgroundVolume(), 1);
    audio->SetBackgroundVolume(0);
    EXPECT_FLOAT_EQ(v[5].volume, 0);
    audio->StopBackground();
    EXPECT_FALSE(audio->hasBackground());
    EXPECT_EQ(audio->backgroundClip(), "");
}

TEST_F(AudioTest, CompletionEdgeCases) {
    AudioHelper* audio = AudioHelper::Start(MakeNullAudioBackend());
    LogCapture log;

    // A missing clip plays nothing but still completes, at the next frame start; it warns once.
    int missing = 0;
    SoundHandle a = audio->Play("nope");
    a.OnComplete([&] { ++missing; });
    audio->Play("nope");
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(missing, 0);
    Frames(1);
    EXPECT_EQ(missing, 1);
    int warnings = 0;
    for (auto& l : log.Lines()) warnings += l.find("'nope'") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    // Stopping completes at the next frame start, once.
    int stopped = 0;
    SoundHandle b = audio->Play("music");
    b.OnComplete([&] { ++stopped; });
    Frames(2);
    b.Stop();
    b.Stop();
    EXPECT_FALSE(b.IsPlaying());
    // Runs past the clip's 120 frames, so a second completion at its natural end would be counted.
    Frames(200);
    EXPECT_EQ(stopped, 1);

    // An owner that is gone is not called back.
    SceneObject* owner = SceneObject::Create("Spring");
    bool called = false;
    audio->Play("half").OnComplete([&] { called = true; }, owner);
    SceneObject::Destroy(owner);
    Frames(60);
    EXPECT_FALSE(called);

    // A completion that starts the clip again (a sound that repeats while something lasts).
    int plays = 0;
    // It has to be a std::function, as an auto lambda cannot name itself, and it must live until
    // the last callback because it is captured by reference.
    std::function<void()> again = [&] {
        if (++plays < 3) audio->Play("short").OnComplete(again);
    };
    audio->Play("short").OnComplete(again);
    // `plays` counts completions, 21 frames apiece, so no frame may be lost between one play and
    // the next.
    Frames(21 * 3);
    EXPECT_EQ(plays, 3);

    // At exit the device goes but the settings stay for the state dump; later plays are timed silently.
    audio->PlayBackground("music", 0.7f);
    SoundHandle held = audio->Play("music");
    audio->ReleaseDevice();
    EXPECT_FALSE(held.IsPlaying());
    EXPECT_EQ(audio->backgroundClip(), "music");
    nlohmann::ordered_json dump;
    audio->DumpState(dump);
    EXPECT_EQ(dump["audio"]["background"], "music");
    EXPECT_FLOAT_EQ(dump["audio"]["backgroundVolume"].get<float>(), 0.7f);
    bool after = false;
    audio->Play("short").OnComplete([&] { after = true; });
    EXPECT_EQ(FramesUntil(after, 100), 21);

    // A looping track never completes; a handle outlives the helper safely.
    audio->PlayBackground("half");
    Frames(200);
    EXPECT_EQ(audio->backgroundClip(), "half");
    SoundHandle c = audio->Play("music");
    AudioHelper::Shutdown();
    EXPECT_FALSE(c.IsPlaying());
    c.Stop();
    c.SetVolume(0.5f);
    Frames(1);
}

TEST_F(AudioTest, WavHeaderParsing) {
    WavInfo info;
    ASSERT_TRUE(ParseWavHeader(Wav(8000, 8000, -1, /*extraChunk=*/true), info));
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sampleRate, 8000);
    EXPECT_DOUBLE_EQ(info.seconds, 1.0);

    std::string good = Wav(100);
    // Inserted after the 12-byte RIFF header. Its payload starts at 20, and 20 + 0xFFFFFFF0 wraps
    // to 4 in 32 bits, which would send a parser that adds in 32 bits back into the header.
    std::string hugeChunk = good.substr(0, 12) + "JUNK" + Le32(0xFFFFFFF0u) + good.substr(12);
    std::string zeroRate = good;
    // The rate sits at 12 + 8 for the chunk header + 4 for format and channels. With a rate of
    // zero no length can be worked out.
    zeroRate.replace(24, 4, Le32(0));
    std::string noData = good.substr(0, 12 + 8 + 16);
    for (const std::string& bad : {std::string(), std::string("RIFF"), std::string("RIFX") + good.substr(4),
                                   good.substr(0, 30), hugeChunk, zeroRate, noData}) {
        EXPECT_FALSE(ParseWavHeader(bad, info)) << bad.size();
    }

    // A data chunk that claims more than the file holds lasts as long as the file does.
    WriteClip("cut", Wav(800, 8000, 8000 * 2));
    ASSERT_TRUE(ReadWavInfo((dir_ / "Audio" / "cut.wav").string(), info));
    // 800 samples are 1600 bytes, 0.1 s, although the header claims 16000 bytes, 1 s.
    EXPECT_NEAR(info.seconds, 0.1, 1e-9);
}

struct ClipHolder : Component {
    GLOMPER_COMPONENT(ClipHolder)
  public:
    AudioClip jump, none;
};
GLOMPER_REGISTER_COMPONENT(ClipHolder, [](auto& t) {
    t.Field("jump", &ClipHolder::jump).Field("none", &ClipHolder::none);
});

TEST_F(AudioTest, SceneFieldsNameClipsAndRejectUnknownOrUnsafeNames) {
    auto load = [](const std::string& value) {
        auto doc =
            nlohmann::json::parse(R"({"objects":[{"name":"Pool","components":[{"type":"ClipHolder","jump":)" +
                                  value + R"(,"none":null}]}]})");
        return SceneFile::Parse(doc, "test");
    };
    auto ok = load("\"half\"");
    ASSERT_TRUE(ok.ok()) << ok.error;
    auto* holder = ok.roots[0]->GetComponent<ClipHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->jump.name, "half");
    EXPECT_TRUE(holder->none.empty());
    for (const char* bad : {"\"absent\"", "\"../Audio/half\"", "3"}) {
        auto r = load(bad);
        EXPECT_FALSE(r.ok()) << bad;
        EXPECT_NE(r.error.find("jump"), std::string::npos) << r.error;
    }
}

// The real device path with SDL's dummy driver: the mixer's finished report crosses from its thread.
TEST_F(AudioTest, MixerBackendHandsCompletionsToTheMainThread) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    auto backend = MakeDeviceAudioBackend();
    if (!backend) GTEST_SKIP() << "no SDL audio driver here";
    AudioHelper* audio = AudioHelper::Start(std::move(backend));
    ASSERT_STREQ(audio->backendName(), "mixer");
    bool done = false;
    std::thread::id where;
    audio->Play("short").OnComplete([&] {
        done = true;
        where = std::this_thread::get_id();
    });
    audio->PlayBackground("music", 0.5f);
    auto start = std::chrono::steady_clock::now();
    while (!done && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Engine::Get().Frame(0.01f);
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(where, std::this_thread::get_id());
    // The 0.34 s clip ends on the device's clock; the device mixes a buffer or two (23 ms each) ahead
    // of it, so allow that much early, but not an instant completion.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_EQ(audio->backgroundClip(), "music");

    // Two plays of one clip started together: the one at twice the rate (its own resampled copy) is over
    // first, and a later play at that rate reuses the copy.
    bool slowDone = false, fastDone = false, againDone = false;
    audio->Play("half").OnComplete([&] { slowDone = true; });
    audio->Play("half", 1, 2).OnComplete([&] { fastDone = true; });
    start = std::chrono::steady_clock::now();
    while (!slowDone && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Engine::Get().Frame(0.005f);
        EXPECT_TRUE(fastDone || !slowDone) << "the faster play outlasted the slower one";
    }
    EXPECT_TRUE(slowDone && fastDone);
    audio->Play("half", 1, 2).OnComplete([&] { againDone = true; });
    start = std::chrono::steady_clock::now();
    while (!againDone && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Engine::Get().Frame(0.005f);
    }
    EXPECT_TRUE(againDone);
    AudioHelper::Shutdown();
}

// Streamed music on the real mixer: a track without looping reports its end, a stopped or looping one
// does not, and a track that replaces another is not ended by the other's report.
TEST_F(AudioTest, MixerMusicStreamsEndLikeChunks) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    auto backend = MakeDeviceAudioBackend();
    if (!backend) GTEST_SKIP() << "no SDL audio driver here";
    float seconds = 0;
    const int once = backend->LoadStream((dir_ / "Audio" / "short.wav").string(), seconds);
    ASSERT_GE(once, 0);
    EXPECT_NEAR(seconds, 0.34f, 1e-3f);
    const int looped = backend->LoadStream((dir_ / "Audio" / "half.wav").string(), seconds);
    EXPECT_LT(backend->LoadStream((dir_ / "Audio" / "missing.wav").string(), seconds), 0);
    auto finishedWithin = [&backend](std::chrono::milliseconds wait) {
        std::vector<int> out;
        for (auto end = std::chrono::steady_clock::now() + wait; std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            backend->CollectFinished(0.01f, out);
        }
        return out;
    };
    const int stopped = backend->Start(looped, 1, true, false, 1);
    ASSERT_GE(stopped, 0);
    backend->Stop(stopped);
    const int voice = backend->Start(once, 0.5f, false, false, 1);
    EXPECT_EQ(finishedWithin(std::chrono::milliseconds(700)), std::vector<int>{voice});
    const int loop = backend->Start(looped, 1, true, false, 1);
    EXPECT_TRUE(finishedWithin(std::chrono::milliseconds(700)).empty()) << "a looping track never ends";
    const int next = backend->Start(once, 1, false, false, 1);
    EXPECT_NE(next, loop);
    EXPECT_EQ(finishedWithin(std::chrono::milliseconds(700)), std::vector<int>{next});
    backend->Close();
}

}  // namespace
