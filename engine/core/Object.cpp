#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t nextInstanceId = 1;
} // namespace

Object::Object() : cell_(std::make_shared<Object*>(this)), instanceId_(nextInstanceId++) {}

Object::~Object() {
    *cell_ = nullptr;
}

} // namespace engine
