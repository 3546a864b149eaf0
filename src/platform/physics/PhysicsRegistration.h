#pragma once

// Registers every physics component type (Rigidbody, the colliders, the joints and the flat
// world's bodies and colliders) with its designer fields, so that scene and prefab files can
// use them.
void RegisterPhysicsComponents();
