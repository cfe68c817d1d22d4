// Registers every game type that data can name. Each game area has one Register*Types function listing
// its types; add the call for a new area here.
namespace vellmark {

void RegisterSdkTypes();
void RegisterPlatformTypes();
void RegisterSdkUtilTypes();
void RegisterSdkNetTypes();
void RegisterAdsTypes();

void RegisterGameTypes() {
    RegisterSdkTypes();
    RegisterPlatformTypes();
    RegisterSdkUtilTypes();
    RegisterSdkNetTypes();
    RegisterAdsTypes();
}

} // namespace vellmark
