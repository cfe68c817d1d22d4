/*
 * Fits a box collider to a UI rect once, in Awake, after filling unset references from its own
 * object; nothing here follows a later change of the rect.
 */
#include "ui/ColliderAuto.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

void ColliderAuto::Reflect(engine::TypeBuilder<ColliderAuto>& t) {
    t.Field("m_Trans", &ColliderAuto::m_Trans);
    t.Field("m_Box", &ColliderAuto::m_Box);
    t.Field("m_Excursion", &ColliderAuto::m_Excursion);
}

void ColliderAuto::Awake() {
    if (!m_Trans) {
        m_Trans.Reset(rectTransform());
    }
    if (!m_Box) {
        m_Box.Reset(GetComponent<engine::BoxCollider2D>());
    }
    if (!m_Trans || !m_Box) {
        engine::Log::Warning("ColliderAuto on " + gameObject().Path() +
                             " has no UI rect or no box collider; size unchanged");
        return;
    }
    // A size delta of 100 by 50 with an m_Excursion of (10, 4) gives a box of 90 by 46.
    m_Box->SetSize(m_Trans->SizeDelta() - m_Excursion);
}
