/*
 * Binds a text name to each concrete physics component class, main-world types first and
 * flat-world types last. It has to run before data naming these types is loaded.
 */
#include "platform/physics/PhysicsRegistration.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Register.h"

void RegisterPhysicsComponents() {
    // The strings are separate from the C++ names: renaming a class or method in code leaves the
    // registered name alone, while editing a string breaks data that uses it.
    RegisterComponent<Rigidbody>("Rigidbody")
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("ResetCenterOfMass", &Rigidbody::ResetCenterOfMass);
    RegisterComponent<BoxCollider>("BoxCollider");
    RegisterComponent<CircleCollider>("CircleCollider");
    RegisterComponent<CapsuleCollider>("CapsuleCollider");
    RegisterComponent<PolygonCollider>("PolygonCollider");
    RegisterComponent<EdgeCollider>("EdgeCollider");
    // Joint itself cannot be created because Build is pure virtual; HingeJoint brings in the
    // shared joint fields through JointFields.
    RegisterComponent<HingeJoint>("HingeJoint");
    RegisterComponent<ConfigurableJoint>("ConfigurableJoint");
    RegisterComponent<Rigidbody2D>("Rigidbody2D");
    RegisterComponent<BoxCollider2D>("BoxCollider2D");
    RegisterComponent<CircleCollider2D>("CircleCollider2D");
}
