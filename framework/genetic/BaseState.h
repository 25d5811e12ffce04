#pragma once
// The deep-copy base state helper together with the quality holder it copies.

#include "framework/logging/BaseState.h"
#include "framework/quality/tIQualified.h"
