/*
 * Masks ad settings for log lines and carries ad callbacks over to the main thread. Threads post
 * closures into a MainThreadQueue under its mutex. Once a frame AdsSystem::BeginFrame lets the
 * installed service do its own work and then runs the queue, so whatever that work posts is
 * delivered in the same frame. The service pointer and the settings are process-wide, and Install
 * stores a bare pointer without taking ownership.
 */
#include "AdService.h"

#include "AdsSystem.h"
#include "core/Time.h"

std::string Secret::Masked() const {
    if (value_.empty()) return "(not set)";
    return "****** (" + std::to_string(value_.size()) + " characters)";
}

std::string AdConfig::Describe() const {
    return "app id " + (appId.empty() ? std::string("(not set)") : appId) + ", app name \"" +
           appName + "\", media key " + mediaKey.Masked() + ", debug " + (debug ? "on" : "off") +
           ", media version \"" + mediaVersion + "\", channel \"" + channel + "\", client id " +
           clientId.Masked() + ", extra data " + (extraData.empty() ? "none" : "set") +
           ", shake to open " + (shakeToOpen ? "on" : "off");
}

std::string AdSettings::Describe() const {
    return config.Describe() + ", reward slot " +
           (rewardSlotId.empty() ? std::string("(not set)") : rewardSlotId) + ", splash slot " +
           (splashSlotId.empty() ? std::string("(not set)") : splashSlotId) + ", reward \"" +
           rewardName + "\" x " + std::to_string(rewardCount);
}

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back(std::move(fn));
}

size_t MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        // The batch is swapped out under the lock but run without it, so a callback may Post again
        // without deadlocking; its closure lands in items_ for the next call.
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(items_);
    }
    for (auto& fn : batch)
        if (fn) fn();
    return batch.size();
}

size_t MainThreadQueue::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return items_.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    items_.clear();
}

namespace {
AdService* g_service = nullptr;
}

AdService* Ads::Service() {
    return g_service;
}
void Ads::Install(AdService* service) {
    g_service = service;
}
AdSettings& Ads::Settings() {
    static AdSettings s;
    return s;
}

void AdsSystem::BeginFrame() {
    if (AdService* s = Ads::Service()) {
        s->FrameBegin(Time::unscaledDeltaTime);
        s->callbacks().RunPending();
    }
}
