#pragma once
// The deep-copy base state helper together with the quality holder it copies.

#include "framework/genetic/tIQualified.h"
#include "framework/logging/BaseState.h"
