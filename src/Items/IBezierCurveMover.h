/*
 * Gives movers their own interface type, adding nothing to IItemTransfer.
 */
#pragma once
#include "Items/IItemTransfer.h"

class IBezierCurveMover : public IItemTransfer {};
