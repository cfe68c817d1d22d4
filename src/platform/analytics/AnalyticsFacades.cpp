/*
 * Forwards custom events to the engine's analytics sink and checks the channel's settings for the
 * two attribution trackers.
 */
#include "platform/analytics/AnalyticsFacades.h"

#include "engine/platform/Analytics.h"
#include "platform/analytics/AnalyzeAsset.h"

void AnalyticsGA::Event(const std::string& eventId) {
    engine::Analytics::OnEvent(eventId);
}

void AnalyticsGA::OnEvent(const std::string& actionId, const std::map<std::string, std::string>& parameters) {
    engine::Analytics::OnEvent(actionId, parameters);
}

// The answer is dropped because only the check's side effect, the alert, is wanted.
void GDTActionTrackAdapter::Init() {
    (void)AnalyzeAsset::CheckGDTAction(AnalyzeAsset::GetConfig());
}

void BDTrackAdapter::Init() {
    (void)AnalyzeAsset::CheckBDAction(AnalyzeAsset::GetConfig());
}
