/*
 * Takes a handle slot at construction and gives it back once.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t nextInstanceId = 1;
} // namespace

Object::Object() : handle_(HandleTable::Acquire()), instanceId_(nextInstanceId++) {}

Object::~Object() {
    if (!IsHandleReleased()) HandleTable::Release(handle_);
}

void Object::ReleaseHandle() {
    if (IsHandleReleased()) return;
    HandleTable::Release(handle_);
    // The zero id stops the destructor releasing the slot again.
    handle_ = {};
}

} // namespace engine
