/*
 * Gives the reflection registry the string names of the rigidbody and collider components, and
 * ties each body type's name to its enum value. A new physics component needs its own line here to
 * be registered with them.
 */
#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void RegisterPhysicsTypes() {
    EnumNames<BodyType2D>::Set({{"Dynamic", BodyType2D::Dynamic},
                                {"Kinematic", BodyType2D::Kinematic},
                                {"Static", BodyType2D::Static}});
    TypeRegistry& r = TypeRegistry::Instance();
    r.Add<Rigidbody2D>("Rigidbody2D");
    r.Add<Collider2D>("Collider2D");
    r.Add<BoxCollider2D>("BoxCollider2D");
    r.Add<CircleCollider2D>("CircleCollider2D");
    r.Add<PolygonCollider2D>("PolygonCollider2D");
    r.Add<EdgeCollider2D>("EdgeCollider2D");
}

} // namespace engine
