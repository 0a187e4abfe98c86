/*
 * Wraps the controller references so that scene data reaches them through one nested field.
 */
#pragma once
#include "Engine/Core/Reflect.h"
#include "Stages/StageReferences.h"

struct StageDefaultSettings {
    StageReferences stageReferences;

    void Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "stageReferences", stageReferences); }
};
