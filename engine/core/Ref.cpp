/*
 * Numbers objects from 1 in construction order, copies included, and nulls the anchor's target
 * when its object is destroyed.
 */
#include "engine/core/Ref.h"

namespace engine {
namespace {
std::uint64_t gNextId = 1;
}

Object::Object() : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})), id_(gNextId++) {}
Object::Object(const Object&) : Object() {}
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() { anchor_->target = nullptr; }

}  // namespace engine
