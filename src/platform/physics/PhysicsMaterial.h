#pragma once

// How a collider's surface behaves in contacts. When two surfaces touch, Box2D mixes their
// frictions as the square root of the product and takes the larger bounciness.
struct PhysicsMaterial {
    float friction = 0.6f;    // Coulomb coefficient, 0 = ice, dimensionless
    float bounciness = 0.0f;  // restitution, 0 = no bounce, 1 = fully elastic, dimensionless

    template <class V>
    void Fields(V& v) {
        v("friction", friction);
        v("bounciness", bounciness);
    }
    friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};
