/*
 * Builds an engine and runs one frame without starting it first.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
TEST(Smoke, Builds) { eng::Engine e; e.Frame(1.0f/60); SUCCEED(); }
