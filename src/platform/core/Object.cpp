/*
 * Gives each object a shared life token and a rising id, and hands destruction requests to the
 * World.
 */
#include "platform/core/Object.h"

#include "platform/core/World.h"

namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : token_(std::make_shared<LifeToken>()), id_(g_nextInstanceId++) {}

Object::~Object() { token_->alive = false; }

void Destroy(Object* object) { World::instance().QueueDestroy(object); }

void DestroyImmediate(Object* object) { World::instance().DestroyNow(object); }
