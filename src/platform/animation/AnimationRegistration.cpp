#include "platform/animation/AnimationRegistration.h"

#include "platform/animation/Animator.h"
#include "platform/animation/LimbSolver2D.h"
#include "platform/scene/Register.h"

void RegisterAnimationComponents() {
    // Play has defaulted parameters, which a member pointer cannot carry; data files and
    // messages name a state and play it on every layer that has it.
    if (RegisterComponent<Animator>("Animator").ok())
        if (ComponentTypeInfo* info = ComponentRegistry::instance().Find("Animator"))
            info->methods["Play"] = [](Component& c, const nlohmann::json& argument) {
                if (argument.is_string())
                    static_cast<Animator&>(c).Play(argument.get<std::string>());
            };
    RegisterComponent<LimbSolver2D>("LimbSolver2D").Method("Solve", &LimbSolver2D::Solve);
}
