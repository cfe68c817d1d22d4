/*
 * Lets a finger erase or reveal a picture by rewriting pixels in a working copy, and completes the
 * operation on release once enough has changed. Start binds the brush shape and pixel rule, builds
 * the copy and works out the scale from rect to texture. An accepted press sets m_isEnter, Update
 * stamps along the finger's path while it is set, and the release measures the alpha left in the
 * copy. Stamps only mark the copy dirty; Update uploads it.
 */
#include "story/UIDETB.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Material.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "shell/SoundManager.h"
#include "story/GuideNames.h"
#include "ui/UIRoot.h"

#include <algorithm>
#include <cmath>

void UIDETB::Reflect(engine::TypeBuilder<UIDETB>& t) {
    t.Base<OperationBase>();
    t.Field("m_DrawShape", &UIDETB::m_DrawShape);
    t.Field("m_DrawType", &UIDETB::m_DrawType);
    t.Field("m_BrushScale", &UIDETB::m_BrushScale);
    t.Field("m_CompleteRate", &UIDETB::m_CompleteRate);
    t.Field("m_FailCall", &UIDETB::m_FailCall);
    t.Field("m_moveItem", &UIDETB::m_moveItem);
    t.Field("m_MoveSoundName", &UIDETB::m_MoveSoundName);
}

void UIDETB::Start() {
    // Radii are whole texture pixels, not rect units: a scale of 40 gives radius 20 and a squared
    // radius of 400, and 41 gives the same.
    m_radius = m_BrushScale / 2;
    m_halfRadius = m_BrushScale / 4;
    m_sqrtRadius = m_radius * m_radius;
    m_trans = GetComponent<engine::RectTransform>();
    if (UIRoot* root = UIRoot::Instance.Get()) {
        m_canvas = root->m_Canvas;
    }
    // The brush is bound once, so changing m_DrawShape after Start doesn't switch it.
    if (m_DrawShape == DrawShape::Circle) {
        m_DrawShapeMethod = [this](engine::Vec2 p) { DrawCircle(p); };
    } else {
        m_DrawShapeMethod = [this](engine::Vec2 p) { DrawDiamond(p); };
    }
    if (m_DrawType == DrawType::Draw) {
        m_DrawTypeMethod = [this](int x, int y, engine::Color c) { Draw(x, y, c); };
    } else {
        m_DrawTypeMethod = [this](int x, int y, engine::Color c) { Eraser(x, y, c); };
    }
    // Must come before the ratio, which needs the copy's size. Without a picture there is no copy,
    // and the ratio is not computed.
    InitTex();
    if (m_nowTex && m_trans) {
        const engine::Vec2 size = m_trans->Size();
        // Texture pixels per rect unit on each axis: 512 pixels over 256 units gives 2. A
        // zero-sized axis gets 0 instead of a division by zero. A later resize of the rect is not
        // followed.
        m_Ratio = {size.x != 0 ? static_cast<float>(m_nowTex->Width()) / size.x : 0.f,
                   size.y != 0 ? static_cast<float>(m_nowTex->Height()) / size.y : 0.f};
    }
}

void UIDETB::InitTex() {
    // The flag is set only at the end of a successful build, so a repeated call can't wipe strokes
    // already made, while a call that found no picture can be tried again.
    if (m_isInitedTex) {
        return;
    }
    m_rawImage = GetComponent<engine::Image>();
    engine::Image* image = m_rawImage.Get();
    m_regionTex = image ? image->GetSprite() : nullptr;
    if (!m_regionTex) {
        engine::Log::Error(gameObject().Path() + ": the scratch card has no picture; it cannot be scratched");
        return;
    }
    const int width = std::max(1, static_cast<int>(m_regionTex->rect.width));
    const int height = std::max(1, static_cast<int>(m_regionTex->rect.height));
    m_texSizeHlaf = {static_cast<float>(width / 2), static_cast<float>(height / 2)};
    m_nowTex.emplace(width, height, engine::TextureFormat::RGBA32, false);
    m_source.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    m_maxAlpha = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            engine::Color c = m_regionTex->PixelAt(x, y);
            // The colour is saved before its alpha is cleared below, so that Draw can later bring
            // back the original pixel.
            m_source[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = c;
            // Sums the source alpha in both modes, which makes it the full amount that Coverage
            // divides by, even when the copy starts out clear.
            m_maxAlpha += c.a;
            if (m_DrawType == DrawType::Draw) {
                c.a = 0;
            }
            m_nowTex->SetPixel(x, y, c);
        }
    }
    if (m_maxAlpha <= 0) {
        engine::Log::Error(gameObject().Path() + ": the scratch card's picture " + m_regionTex->name +
                           " has no alpha; it can never complete");
    }
    m_nowTex->Apply();
    std::shared_ptr<engine::Material> material = image->InstanceMaterial();
    if (!material) {
        material = std::make_shared<engine::Material>();
        image->SetMaterial(material);
    }
    material->SetTexture(std::string(GuideNames::kRendTex), m_nowTex->GetSprite());
    m_isInitedTex = true;
}

void UIDETB::Draw(int x, int y, engine::Color color) {
    m_nowTex->SetPixel(x, y, color);
}

void UIDETB::Eraser(int x, int y, engine::Color color) {
    // Only alpha is cleared; the colour channels stay, and Coverage counts nothing but alpha.
    color.a = 0;
    m_nowTex->SetPixel(x, y, color);
}

UIDETB::Pixel UIDETB::PixelOf(engine::Vec2 local) const {
    // Local (0, 0) falls on the middle of the texture: at 512 pixels wide and ratio 2, local x 10
    // gives 256 + 20 = 276. The result may lie outside the texture, so Stamp has to clip it.
    return {static_cast<int>(m_texSizeHlaf.x + m_Ratio.x * local.x),
            static_cast<int>(m_texSizeHlaf.y + m_Ratio.y * local.y)};
}

void UIDETB::Stamp(engine::Vec2 local, bool disc) {
    if (!m_nowTex || !m_DrawTypeMethod) {
        return;
    }
    const Pixel c = PixelOf(local);
    const int width = m_nowTex->Width();
    const int height = m_nowTex->Height();
    // Clips the brush to the texture: centre 5 with radius 20 covers columns 0 to 25. A centre far
    // outside leaves the start above the end, and the loops touch nothing.
    const int x0 = std::max(0, c.x - m_radius), x1 = std::min(width - 1, c.x + m_radius);
    const int y0 = std::max(0, c.y - m_radius), y1 = std::min(height - 1, c.y + m_radius);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Compares squared distances, so no root is needed: at radius 20, offset (12, 16)
            // gives 400 and is kept, while (15, 15) gives 450 and is skipped.
            if (disc && (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) > m_sqrtRadius) {
                continue;
            }
            // Passes the source colour rather than the copy's current one, so overlapping stamps
            // give the same result as a single one.
            m_DrawTypeMethod(
                x, y, m_source[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
        }
    }
    m_texDirty = true;
}

void UIDETB::DrawDiamond(engine::Vec2 local) {
    Stamp(local, false);
}

void UIDETB::DrawCircle(engine::Vec2 local) {
    Stamp(local, true);
}

bool UIDETB::ToLocal(engine::Vec2 screen, engine::Vec2& local) const {
    const engine::RectTransform* rect = m_trans.Get();
    if (!rect) {
        return false;
    }
    UIRoot* root = UIRoot::Instance.Get();
    const engine::Camera* cam = root ? root->m_Camera.Get() : nullptr;
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, cam, local);
}

void UIDETB::ShowMoveItem(bool show) {
    if (auto* item = m_moveItem.Get()) {
        item->SetEnabled(show);
    }
}

void UIDETB::OnPointerDown(engine::PointerEventData& e) {
    if (m_Value() == 1) {
        engine::Log::Info(std::string(GuideNames::kLogAlreadyDone) + m_OperationName);
        return;
    }
    // A refused press leaves m_isEnter false, so the following moves don't stamp, drags make no
    // sound and the release measures nothing.
    if (!IsItemSelect(true)) {
        m_FailCall.Invoke();
        return;
    }
    ShowMoveItem(true);
    if (ToLocal(e.position, m_startPos) && m_DrawShapeMethod) {
        m_DrawShapeMethod(m_startPos);
    }
    m_isEnter = true;
}

void UIDETB::Update() {
    // A still finger would only stamp the same square again (and square off a disc made at the press).
    if (m_isEnter && ToLocal(engine::Input::PointerPosition(), m_endPos) && m_endPos != m_startPos) {
        DrawDiamond(m_endPos);
        // The midpoint stamp closes gaps in fast strokes: with radius 20 and points 60 pixels
        // apart along one axis, the end stamps alone would miss the 19 pixels between them.
        DrawDiamond((m_startPos + m_endPos) / 2.f);
        m_startPos = m_endPos;
    }
    // Stands outside the stroke test so that the press's own stamp is uploaded even if the finger
    // never moves.
    if (m_texDirty && m_nowTex) {
        m_nowTex->Apply();
        m_texDirty = false;
    }
}

void UIDETB::OnDisable() {
    OperationBase::OnDisable();
    // Ends the stroke without measuring it. Pixels already changed stay in the copy and count at
    // the next accepted release.
    m_isEnter = false;
    ShowMoveItem(false);
}

void UIDETB::OnDrag(engine::PointerEventData&) {
    // Only a press the gate let through makes the sound; the gate's tips were shown at the press.
    if (m_isEnter && !m_MoveSoundName.empty()) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayEffectNoSuccession(m_MoveSoundName);
        }
    }
}

float UIDETB::Coverage() const {
    if (!m_nowTex || m_maxAlpha <= 0) {
        return 0;
    }
    // Walks the whole copy on each call, so the cost grows with the picture; OnPointerUp calls it
    // once per stroke.
    double sum = 0;
    for (const engine::Color& c : m_nowTex->Pixels()) {
        sum += c.a;
    }
    return static_cast<float>(sum / m_maxAlpha);
}

void UIDETB::OnPointerUp(engine::PointerEventData&) {
    if (m_isEnter) {
        m_isEnter = false;
        // Coverage returns 0 for a clear picture, which in eraser mode would otherwise pass as
        // fully erased.
        if (m_maxAlpha > 0) {
            const float coverage = Coverage();
            // At a rate of 0.99, painting needs a coverage above 0.99 and erasing one below 0.01;
            // the exact limit is not enough.
            const bool done =
                m_DrawType == DrawType::Draw ? coverage > m_CompleteRate : coverage < 1 - m_CompleteRate;
            if (done) {
                (void)CompleteTween(nullptr);
            }
        }
        if (!m_MoveSoundName.empty()) {
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->StopEffect();
            }
        }
    }
    ShowMoveItem(false);
}
