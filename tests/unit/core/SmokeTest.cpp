/*
 * Builds one processor and checks that it holds 639 parameters.
 */
#include "core/TemplateProcessor.h"

#include <gtest/gtest.h>

TEST (Smoke, ProcessorHasAllParameters)
{
    TemplateProcessor processor;
    EXPECT_EQ (processor.getParameters().size(), 639);
}
