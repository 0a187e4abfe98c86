#pragma once
#include <string>
#include <vector>

#include "Engine/Core/Reflect.h"

// The cells of one table row, in column order.
struct SerializableRow {
    std::vector<std::string> rowData;
    void Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "rowData", rowData); }
};
