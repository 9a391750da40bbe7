// The service's thread and the main thread: callbacks raised elsewhere run on the main thread,
// in order, during frames; the settings file; the media key in no log line and no dump.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "AdsFixture.h"
#include "Content/AdsConfig.h"
#include "Harness/Harness.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "core/StateDump.h"

namespace {
class ServiceAdsTest : public AdsTest {};
}  // namespace

namespace {

TEST_F(ServiceAdsTest, CallbacksFromOtherThreadsRunOnTheMainThreadInOrderWhileFramesRun) {
    const std::thread::id mainThread = std::this_thread::get_id();
    constexpr int kPerProducer = 20000;
    std::vector<int> seen[2];  // touched on the main thread only
    std::atomic<int> wrongThread{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    producers.reserve(2);
    for (int p = 0; p < 2; ++p)
        producers.emplace_back([&, p] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kPerProducer; ++i)
                service->callbacks().Post([&, p, i] {
                    if (std::this_thread::get_id() != mainThread) ++wrongThread;
                    seen[p].push_back(i);
                });
        });
    // Meanwhile the main thread keeps the service's own thread busy with real requests.
    ReadyPanel();
    go = true;
    struct Counter : AdRewardLoadListener {
        std::thread::id mainThread;
        int loaded = 0, wrong = 0;
        void OnRewardVideoAdLoad() override {
            ++loaded;
            if (std::this_thread::get_id() != mainThread) ++wrong;
        }
    };
    auto counter = std::make_shared<Counter>();
    counter->mainThread = mainThread;
    std::vector<std::shared_ptr<RewardVideoAd>> keep;
    int frames = 0;
    for (; frames < 5000; ++frames) {
        auto ad = service->CreateRewardVideo({}, counter);
        ad->Load();
        if (frames % 3 == 0) ad->Dispose();  // a third are disposed before they arrive
        keep.push_back(ad);
        Frames(1);
        if (seen[0].size() == size_t(kPerProducer) && seen[1].size() == size_t(kPerProducer) &&
            frames > 120)
            break;
    }
    for (auto& t : producers) t.join();
    Frames(40);  // the last loads arrive 0.5 s after their request
    EXPECT_EQ(wrongThread.load(), 0);
    for (auto& s : seen) {
        ASSERT_EQ(s.size(), size_t(kPerProducer));
        for (int i = 0; i < kPerProducer; ++i) ASSERT_EQ(s[size_t(i)], i);
    }
    int expected = 0;
    for (int i = 0; i <= frames && i < int(keep.size()); ++i) expected += i % 3 != 0;
    EXPECT_EQ(counter->loaded, expected);
    EXPECT_EQ(counter->wrong, 0);
}

TEST_F(ServiceAdsTest, LoadsArriveOnTheSameFrameEveryRun) {
    // The service's clock is the frames': a run gives the same frames, whatever the threads do.
    std::vector<int> arrivals;
    for (int run = 0; run < 3; ++run) {
        struct At : AdRewardLoadListener {
            int* frame;
            void OnRewardVideoAdLoad() override { *frame = Time::frameCount; }
        };
        int frame = -1;
        auto listener = std::make_shared<At>();
        listener->frame = &frame;
        int start = Time::frameCount;
        auto ad = service->CreateRewardVideo({}, listener);
        ad->Load();
        Frames(60);
        arrivals.push_back(frame - start);
    }
    EXPECT_EQ(arrivals[0], 30);  // 0.5 s: run at the start of the frame that reaches it
    EXPECT_EQ(arrivals[1], arrivals[0]);
    EXPECT_EQ(arrivals[2], arrivals[0]);
}

TEST_F(ServiceAdsTest, MediaKeyAppearsInNoLogLineAndNoDump) {
    LogCapture log;
    RegisterAdsDumps();
    Log::Info("Ads settings: ", Ads::Settings().Describe());
    service->SetOutcome(LocalAdService::Outcome::Complete);
    ReadyPanel();
    Press("AddPowerLightning");
    Frames(2);
    std::string dumps = StateDump::Take().dump();
    Seconds(11);
    service->FailLoads(40001, "no fill");
    MyAdsManager::Instance->LoadMyRewardVideoAd();
    MyAdsManager::Instance->ShowSplashAd();
    Seconds(2);
    dumps += StateDump::Take().dump();
    for (const char* secret : {kTestMediaKey, kTestClientId}) {
        EXPECT_EQ(log.all.find(secret), std::string::npos) << secret;
        EXPECT_EQ(dumps.find(secret), std::string::npos) << secret;
    }
    // Nor any account id in the dump; the log names the configuration with the secrets masked.
    for (const char* id : {"5123456", "9876543", "9876544", "24680"})
        EXPECT_EQ(dumps.find(id), std::string::npos) << id;
    EXPECT_NE(log.all.find("media key ****** (64 characters)"), std::string::npos);
    EXPECT_NE(log.all.find("client id ****** (18 characters)"), std::string::npos);
    EXPECT_NE(dumps.find("\"showing\":\"reward\""), std::string::npos);
    StateDump::Unregister("ads");
}

TEST(ServiceAdsConfigTest, AccountFileOverridesTheShippedOneAndBadFieldsKeepTheirValue) {
    Resources::SetRoot(FC_SOURCE_CONTENT);
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "fc-ads-config-test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "ads.json") << R"({"appId": "5123456", "mediaKey": ")" << kTestMediaKey
                                    << R"(", "clientId": 42, "debug": "yes",
        "rewardVideo": {"slotId": "9876543", "rewardCount": "nine"},
        "local": {"videoSeconds": 4, "skipAfter": -1}})";
    AdSettings s;
    LocalAdOptions local;
    LogCapture log;
    std::vector<std::string> files = content::LoadAdsConfig(dir.string(), s, local);
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(s.config.appId, "5123456");
    EXPECT_EQ(s.config.mediaKey.Reveal(), kTestMediaKey);
    EXPECT_TRUE(s.config.clientId.empty());  // not text: ignored, with a warning naming the field
    EXPECT_NE(log.all.find("\"clientId\" must be text"), std::string::npos);
    EXPECT_TRUE(s.config.debug);  // "yes" is not a bool: the shipped value stands
    EXPECT_EQ(s.config.appName, "Flower Cup");
    EXPECT_EQ(s.config.mediaVersion, "1");
    EXPECT_EQ(s.requestExtra, "{}");
    EXPECT_EQ(s.rewardSlotId, "9876543");
    EXPECT_EQ(s.rewardCount, 9);
    EXPECT_EQ(local.videoSeconds, 4.0f);
    EXPECT_EQ(local.skipAfter, 5.0f);
    EXPECT_EQ(local.showcases.size(), 4u);
    EXPECT_EQ(log.all.find(kTestMediaKey), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(ServiceAdsConfigTest, WrongFormsAreReportedWithoutTheirValue) {
    AdSettings s;
    LocalAdOptions local;
    content::ApplyAdsConfig(nlohmann::json::parse(R"({"mediaKey": "short-secret-value",
        "clientId": "UPPERCASE-SECRET-1", "appId": "12"})"),
                            s, local);
    EXPECT_EQ(s.config.mediaKey.Masked(), "****** (18 characters)");
    EXPECT_EQ(Secret().Masked(), "(not set)");
    LogCapture log;
    Resources::SetRoot("/nonexistent");  // no shipped file: the values above are checked alone
    content::LoadAdsConfig("", s, local);
    EXPECT_NE(log.all.find("\"mediaKey\" should be 64 letters and digits"), std::string::npos);
    EXPECT_NE(log.all.find("\"clientId\" should be 18 lowercase"), std::string::npos);
    EXPECT_NE(log.all.find("\"appId\" should be a 7-digit number"), std::string::npos);
    EXPECT_EQ(log.all.find("short-secret-value"), std::string::npos);
    EXPECT_EQ(log.all.find("UPPERCASE-SECRET-1"), std::string::npos);
}

}  // namespace
