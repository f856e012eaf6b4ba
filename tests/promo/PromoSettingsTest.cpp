/*
 * Checks that the promotion settings use a built-in value until the settings store holds one, and
 * that store links are built from a prefix and a valid package id. Each test writes to the store
 * of its own engine and asks again, so a stored value has to count from the next call on.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/base/LogCapture.h"
#include "platform/device/SettingsStore.h"
#include "promo/PromoSettings.h"
#include "support/TestEngine.h"

namespace {

using promo::PromoSettings;

// The unsigned char matters because std::isalnum is undefined for negative values. An empty text
// passes, so the caller checks the length as well.
bool IsLettersAndDigits(const std::string& text) {
  for (const unsigned char c : text) {
    if (!std::isalnum(c)) return false;
  }
  return true;
}

TEST(PromoSettingsTest, CipherPasswordsIsBuiltInUntilTheStoreHoldsOne) {
  testing_support::TestEngine test;
  platform::SettingsStore& store = test->settings();
  const std::string builtIn = PromoSettings::CipherPasswords(store);
  EXPECT_EQ(builtIn.size(), 16u);
  EXPECT_TRUE(IsLettersAndDigits(builtIn)) << "built-in pass phrase has other characters";

  ASSERT_TRUE(store.SetString(PromoSettings::kCipherPasswordsKey, "Publisher2Choice"));
  EXPECT_EQ(PromoSettings::CipherPasswords(store), "Publisher2Choice");
}

TEST(PromoSettingsTest, AnEmptyStoredCipherPasswordsFallsBackWithoutLoggingTheValue) {
  testing_support::TestEngine test;
  platform::SettingsStore& store = test->settings();
  const std::string builtIn = PromoSettings::CipherPasswords(store);
  ASSERT_TRUE(store.SetString(PromoSettings::kCipherPasswordsKey, ""));
  platform::LogCapture log;
  EXPECT_EQ(PromoSettings::CipherPasswords(store), builtIn);
  EXPECT_TRUE(log.Contains("Cipher_Passwords"));
  // The warning names the key and must not contain the pass phrase in use.
  EXPECT_FALSE(log.Contains(builtIn));
}

TEST(PromoSettingsTest, StoreLinkIsThePrefixAndAValidIdAndTheStoreReplacesThePrefix) {
  testing_support::TestEngine test;
  platform::SettingsStore& store = test->settings();
  EXPECT_EQ(PromoSettings::StoreLink(store, "com.maker.game"),
            "https://play.google.com/store/apps/details?id=com.maker.game");
  // An & in the id would add a second parameter to the link; such ids give an empty link, not a
  // partial one.
  for (const char* bad : {"", "../x", "a b", "id&x=1"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(PromoSettings::StoreLink(store, bad), "");
  }
  ASSERT_TRUE(store.SetString(PromoSettings::kStoreLinkPrefixKey, "market://details?id="));
  EXPECT_EQ(PromoSettings::StoreLink(store, "com.maker.game"), "market://details?id=com.maker.game");
  // An empty stored prefix counts as none, so the default returns.
  ASSERT_TRUE(store.SetString(PromoSettings::kStoreLinkPrefixKey, ""));
  EXPECT_EQ(PromoSettings::StoreLinkPrefix(store),
            "https://play.google.com/store/apps/details?id=");
}

}  // namespace
