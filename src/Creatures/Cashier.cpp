/*
 * Binds the cashier's animator reference to the field name "animator".
 */
#include "Creatures/Cashier.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Reflect.h"

void Cashier::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "animator", animator); }
