/*
 * Passes a rewarded video's callbacks to the log and raises one static event for two of them, so a
 * subscriber hears whichever listener instance the video was shown with.
 */
#include "RewardVideoInteractionListener.h"

#include "AdBridge.h"
#include "GlobalDatas.h"

void RewardVideoInteractionListener::OnAdShow() {
    AdBridge::Note("OnAdShow");
}
void RewardVideoInteractionListener::OnAdVideoBarClick() {
    AdBridge::Note("OnAdVideoBarClick");
}
void RewardVideoInteractionListener::OnAdClose() {
    AdBridge::Note("OnAdClose");
}
void RewardVideoInteractionListener::OnVideoComplete() {
    AdBridge::Note("OnVideoComplete");
    // The reward type is read at this moment, so it must still be set when the video ends.
    OnVideoCompleteEvent.Invoke(GlobalDatas::currentRewardType);
}
void RewardVideoInteractionListener::OnVideoError() {
    AdBridge::Note("OnVideoError");
}
void RewardVideoInteractionListener::OnRewardVerify(bool verified, int amount,
                                                    const std::string& name) {
    // Logs "verified 1 coin", for example; the result raises no event.
    AdBridge::Note("OnRewardVerify", std::string(verified ? "verified " : "not verified ") +
                                         std::to_string(amount) + " " + name);
}
void RewardVideoInteractionListener::OnSkippedVideo() {
    AdBridge::Note("OnSkippedVideo");
    OnVideoCompleteEvent.Invoke(kSkipped);
}
