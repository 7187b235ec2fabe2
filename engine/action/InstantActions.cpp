/*
 * Single-step actions that take effect when update() is called and ignore the time passed to it.
 * The ones that change the node do nothing without a target. The callback actions go through a
 * virtual execute(), which holds references to what the callback might release.
 */
#include "engine/action/InstantActions.h"

#include "engine/2d/Node.h"
#include "engine/action/ActionCreate.h"

namespace engine {

Show* Show::create() { return finishCreate(new Show(), true); }
void Show::update(float) {
    if (_target) _target->setVisible(true);
}
Show* Show::clone() const { return create(); }
// The reverse is the fixed opposite and does not restore whatever visibility the node had before.
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return finishCreate(new Hide(), true); }
void Hide::update(float) {
    if (_target) _target->setVisible(false);
}
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return finishCreate(new ToggleVisibility(), true); }
void ToggleVisibility::update(float) {
    if (_target) _target->setVisible(!_target->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
// Toggling twice restores the first state, so the action is its own reverse.
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

RemoveSelf* RemoveSelf::create(bool isNeedCleanUp) {
    auto* a = new RemoveSelf();
    return finishCreate(a, a->init(isNeedCleanUp));
}
bool RemoveSelf::init(bool isNeedCleanUp) {
    _isNeedCleanUp = isNeedCleanUp;
    return true;
}
void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(_isNeedCleanUp);
}
RemoveSelf* RemoveSelf::clone() const { return create(_isNeedCleanUp); }
// A removal cannot be undone from here, so the reverse removes again with the same cleanup flag.
RemoveSelf* RemoveSelf::reverse() const { return clone(); }

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    return finishCreate(a, a->initWithPosition(position));
}
bool Place::initWithPosition(const Vec2& position) {
    _position = position;
    return true;
}
void Place::update(float) {
    if (_target) _target->setPosition(_position);
}
// The earlier position is not recorded, so no reverse is defined for this class here.
Place* Place::clone() const { return create(_position); }

CallFunc* CallFunc::create(std::function<void()> func) {
    auto* a = new CallFunc();
    return finishCreate(a, a->initWithFunction(std::move(func)));
}
bool CallFunc::initWithFunction(std::function<void()> func) {
    // An empty function is accepted at this point; execute() tests for it before calling.
    _function = std::move(func);
    return true;
}
void CallFunc::update(float) { execute(); }
void CallFunc::execute() {
    // The callback may drop the last owner of this action (stopping its sequence, removing
    // the node); stay alive until it returns.
    RefPtr<CallFunc> keep(this);
    if (_function) _function();
}
// The std::function is copied, so state captured by value is duplicated while captured pointers
// and references still lead to the same objects.
CallFunc* CallFunc::clone() const { return create(_function); }
CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> func) {
    auto* a = new CallFuncN();
    return finishCreate(a, a->initWithFunction(std::move(func)));
}
bool CallFuncN::initWithFunction(std::function<void(Node*)> func) {
    _function = std::move(func);
    return true;
}
void CallFuncN::update(float) { execute(); }
void CallFuncN::execute() {
    RefPtr<CallFuncN> keep(this);
    // Held locally because the callback may remove the node or clear _target. There is no null
    // test: without a target the function is called with a null node.
    RefPtr<Node> target(_target);
    if (_function) _function(target.get());
}
CallFuncN* CallFuncN::clone() const { return create(_function); }
CallFuncN* CallFuncN::reverse() const { return clone(); }

}  // namespace engine
