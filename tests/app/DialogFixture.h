#pragma once

// A test of dialogs made from the templates of one text: a clean start and the templates
// registered for each test.

#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

class DialogFixture : public ::testing::Test
{
protected:
    explicit DialogFixture(const char8_t* templates) : m_templates(templates) {}
    void SetUp() override
    {
        m_scope = std::make_unique<CDialogTestScope>(m_templates);
        ASSERT_TRUE(m_scope->ok) << m_scope->error.GetString();
    }
    void TearDown() override { m_scope.reset(); }

private:
    const char8_t* m_templates;
    std::unique_ptr<CDialogTestScope> m_scope;
};
