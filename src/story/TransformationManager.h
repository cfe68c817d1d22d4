#pragma once
#include "shell/LanguageInfo.h"
#include "story/ProgressManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <typename T>
class TypeBuilder;
}

// One scene object of a chapter that now and then changes form, with its timings and its tip.
class TransformationInfo {
public:
    static void Reflect(engine::TypeBuilder<TransformationInfo>& t);
    int ID = 0;
    std::string BeforeName; // the object's operation name, saved once the change was caught
    std::string Name;       // word id of its name
    int InSection = 0;
    int TransformationTime = 0;     // seconds in the normal form
    int TransformationComeTime = 0; // seconds in the changed form
    std::string TipsImageName;
    std::string TipsTitleName;
    int UseGold = 0;
};

// The table "TransformationData".
class TransformationData {
public:
    static void Reflect(engine::TypeBuilder<TransformationData>& t);
    void Init() {}
    // The first row of that operation name.
    [[nodiscard]] const TransformationInfo* GetTransformationInfoForName(const std::string& name) const;
    [[nodiscard]] std::vector<const TransformationInfo*> GetTransformationForMission(int mission) const;
    [[nodiscard]] int GetTransformationCountForMission(int mission) const;
    // Of the chapter's rows, those whose operation name is done in the open chapter save.
    [[nodiscard]] int GetTransformationCompleteCountForMission(int mission) const;

    std::vector<TransformationInfo> transformationData;
};

// A word in the four languages (also the achievement words' row).
class TransformationWordInfo : public LanguageInfo {
public:
    static void Reflect(engine::TypeBuilder<TransformationWordInfo>& t);
};

// The table "TransformationWord".
class TransformationWordData {
public:
    static void Reflect(engine::TypeBuilder<TransformationWordData>& t);
    [[nodiscard]] std::string GetTipWord(const std::string& id) const;
    std::vector<TransformationWordInfo> transformationWord;
};

// The chapters' transformations: their timings, how many are caught, and the tip of the next one.
class TransformationManager : public ProgressManager<TransformationManager> {
public:
    static constexpr std::string_view kObjectName = StoryNames::kTransformationManagerObject;
    static void Reflect(engine::TypeBuilder<TransformationManager>& t);

    // Loads "TransformationData" and "TransformationWord"; a broken word table leaves every word empty.
    void Init();
    [[nodiscard]] const TransformationInfo* GetTransformationInfoForName(const std::string& name) const;
    [[nodiscard]] std::vector<const TransformationInfo*> GetTransformationForMission(int mission) const;
    [[nodiscard]] int GetTransformationCountForMission(int mission) const;
    [[nodiscard]] int GetTransformationCompleteCountForMission(int mission) const;
    // The chapter's first row not caught yet; null (logged) when all are.
    [[nodiscard]] const TransformationInfo* GetTransformationForMissionUnlock(int mission) const;
    // The name of the chapter's first row; empty when the chapter has none.
    [[nodiscard]] std::string GetTransformationNameForMission(int mission) const;
    [[nodiscard]] std::string GetTransformationWord(const std::string& id) const;

    TransformationData m_TransformationData;
    TransformationWordData m_TransformationWordData;
};
