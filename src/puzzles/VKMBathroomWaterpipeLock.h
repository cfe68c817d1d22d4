#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "puzzles/LockBase.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The way water moves; water moving Top enters a block through its bottom side.
enum class LaserType { Top = 0, Bottom = 1, Left = 2, Right = 3 };

// One pipe block of the water-pipe lock, on its trigger image. A side is 1 for an opening, 0 closed;
// 2 and 3 mark fixed sides (such a block says it cannot turn and is never complete).
class VKMBathroomWaterpipeBlock : public engine::Component {
public:
    enum class BlockLockType { ThreeTopLeftRight = 0, TwoTopRight };
    enum class BlockType { NoNe = 0, StraightPipe, Bibcock, triplet };

    static void Reflect(engine::TypeBuilder<VKMBathroomWaterpipeBlock>& t);

    // Takes the lock's colours, tints its own image with colour 0 and remembers its start.
    void Init(std::vector<engine::Color> color);
    // The start sides and angle at once, the pipe white, no water.
    void Reset();
    // A quarter turn clockwise: the sides at once, the picture over 0.2 s (a running turn ends first).
    void BlockRotate(int power);
    // White, unlit, no water on any side.
    void InitColor();
    // Water moving `dir` enters through the opposite side, which must be an opening: that side is
    // marked wet and the other openings are returned (top, bottom, left, right order).
    std::optional<std::vector<LaserType>> SwitchDir(LaserType dir);
    // Complete when every side equals its water flag; tinted colour 1 complete, colour 0 when water
    // reaches it otherwise, white without water.
    void SetBlockColor();
    void SetCompleteRotate(int power);
    void UpdateLightImage();
    void LightRed();
    [[nodiscard]] bool CanRotate() const;
    [[nodiscard]] bool GetLightNumber() const { return m_isLight; }

    // The four sides, top, bottom, left, right.
    [[nodiscard]] std::array<int, 4> Sides() const { return {m_DirTop, m_DirBottom, m_DirLeft, m_DirRight}; }

    int Block_X = 0;
    int Block_Y = 0;
    BlockLockType m_BlockLockType = BlockLockType::ThreeTopLeftRight;
    BlockType m_BlockType = BlockType::NoNe;
    int m_DirTop = 0;
    int m_DirBottom = 0;
    int m_DirLeft = 0;
    int m_DirRight = 0;
    engine::Ref<engine::RectTransform> m_Trans;
    int m_MaxRotateCount = 4;
    engine::Vec3 m_initRotate;
    int m_initDirTop = 0;
    int m_initDirBottom = 0;
    int m_initDirLeft = 0;
    int m_initDirRight = 0;
    bool m_isLight = false;
    std::vector<engine::Color> m_color;
    engine::Ref<engine::Image> m_BgImage;
    std::array<int, 4> m_UnblockedIndex{0, 0, 0, 0};
    bool m_IsComplete = false;

private:
    void TintPipe(engine::Color c);
    [[nodiscard]] engine::Color Colour(size_t i) const;
    bool m_StartKept = false;
};

// Pipes on a 6 x 4 grid. Each press turns a block a quarter turn clockwise; water enters from the
// block at (0, 0), flowing down into (0, 1) and right into (1, 0), and follows every connected opening.
// The lock opens when every block carries water through all its openings and nowhere else.
class VKMBathroomWaterpipeLock : public LockBase {
public:
    static constexpr int RowNumber = 6;  // blocks per row (columns)
    static constexpr int ListNumber = 4; // rows
    static constexpr int kBlocks = RowNumber * ListNumber;
    using Grid =
        std::array<std::array<int, 4>, kBlocks>; // sides of block (x + 6 y): top, bottom, left, right

    static void Reflect(engine::TypeBuilder<VKMBathroomWaterpipeLock>& t);

    void OpenInit() override;
    void CloseInit() override;
    // Shows the completion object, but only for an opening that will happen.
    void LockOpen() override;
    void Btn_TriggerClick(int index) override;
    // Every block back to its start; the press count stays.
    void LockReset() override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    // The flow from the source, the colours, and the win test.
    void CanConnect();
    // The flow step into the neighbour of (Pos_X, Pos_Y) in direction m_Dir.
    bool CanConnect(LaserType m_Dir, int Pos_X, int Pos_Y);
    // "ScrewWrench" four times, 0.5, 1.5, 2.5 and 3.5 s from now.
    void PlayerSound();

    // Which blocks a grid of sides completes, by the same flow (the source always counts). For content
    // checks and solvers.
    [[nodiscard]] static std::array<bool, kBlocks> CompleteBlocks(const Grid& sides);
    // The template's sides, by trigger.
    [[nodiscard]] Grid StartSides() const;

    std::array<std::array<engine::Ref<VKMBathroomWaterpipeBlock>, ListNumber>, RowNumber> m_Items;
    std::array<std::array<bool, ListNumber>, RowNumber> PassPos{};
    int m_Power = -90;
    int m_MaxKey = 4;
    std::vector<engine::Color> m_BlockColor;
    engine::Ref<engine::GameObject> m_CompObject;

private:
    [[nodiscard]] VKMBathroomWaterpipeBlock* BlockOf(size_t trigger) const;
    void ComputePower();
    void ClearFlow();
};
