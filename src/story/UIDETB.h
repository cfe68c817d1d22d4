#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/render/RuntimeTexture.h"
#include "story/OperationBase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Sprite;
template <typename T>
class TypeBuilder;
} // namespace engine

// A scratch card: the finger erases the picture (or paints it in) on a working copy of its pixels, and
// the operation completes when little enough of it is left (or enough of it shows) on release.
//
// The source picture must carry alpha: a fully clear picture is reported and never completes.
class UIDETB : public OperationBase,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler,
               public engine::IDragHandler {
public:
    enum class DrawShape { Diamond = 0, Circle = 1 };
    enum class DrawType { Eraser = 0, Draw = 1 };
    using DrawShapeDelegate = std::function<void(engine::Vec2)>;
    using DrawTypeDelegate = std::function<void(int, int, engine::Color)>;
    struct Pixel {
        int x = 0;
        int y = 0;
    };

    static void Reflect(engine::TypeBuilder<UIDETB>& t);

    // Builds the working copy once.
    void InitTex();
    // Pixel rules: the source colour, or the source colour made clear.
    void Draw(int x, int y, engine::Color color);
    void Eraser(int x, int y, engine::Color color);
    // Stamps a square of side 2r + 1, or a disc of radius r, around the pixel under the local point.
    void DrawDiamond(engine::Vec2 local);
    void DrawCircle(engine::Vec2 local);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    // Alpha of the working copy over the alpha of the whole picture (0 when the picture is clear).
    [[nodiscard]] float Coverage() const;
    // The texture pixel a rect-local point falls on.
    [[nodiscard]] Pixel PixelOf(engine::Vec2 local) const;
    [[nodiscard]] const engine::RuntimeTexture* NowTex() const { return m_nowTex ? &*m_nowTex : nullptr; }
    [[nodiscard]] engine::Vec2 Ratio() const { return m_Ratio; }
    [[nodiscard]] int Radius() const { return m_radius; }
    [[nodiscard]] bool IsEnter() const { return m_isEnter; }

    DrawShape m_DrawShape = DrawShape::Diamond;
    DrawType m_DrawType = DrawType::Eraser;
    int m_BrushScale = 40;
    float m_CompleteRate = 0.99f;
    EventTrigger m_FailCall;
    engine::Ref<engine::Image> m_moveItem;
    std::string m_MoveSoundName;

protected:
    void Start() override;
    void Update() override;
    // A press ends with the object: taken up again, the card would stamp from a stale point.
    void OnDisable() override;

private:
    // The pointer's screen point as a local point of the own rect, through the root canvas's camera.
    bool ToLocal(engine::Vec2 screen, engine::Vec2& local) const;
    // Touches the pixels a stamp covers (clipped to the texture) and marks the copy for upload.
    void Stamp(engine::Vec2 local, bool disc);
    void ShowMoveItem(bool show);

    engine::Ref<engine::Image> m_rawImage;
    std::optional<engine::RuntimeTexture> m_nowTex;
    std::shared_ptr<engine::Sprite> m_regionTex;
    engine::Ref<engine::RectTransform> m_trans;
    engine::Ref<engine::Canvas> m_canvas;
    bool m_isEnter = false;
    int m_radius = 0;
    int m_halfRadius = 0;
    int m_sqrtRadius = 0;
    float m_maxAlpha = 0;
    engine::Vec2 m_Ratio;
    engine::Vec2 m_texSizeHlaf;
    engine::Vec2 m_startPos;
    engine::Vec2 m_endPos;
    bool m_isInitedTex = false;
    DrawShapeDelegate m_DrawShapeMethod;
    DrawTypeDelegate m_DrawTypeMethod;
    // The source pixels, bottom row first, read once.
    std::vector<engine::Color> m_source;
    // Stamps since the last upload; the copy goes up once a frame.
    bool m_texDirty = false;
};
