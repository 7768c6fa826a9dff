// The devices of the online services' own tests, which the gift chain's tests share.
#include "../online/OnlineFixture.cpp"
