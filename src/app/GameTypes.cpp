// Registers every game type that data can name. Each game area has one Register*Types function listing
// its types; add the call for a new area here.
namespace vellmark {

void RegisterSdkNetTypes();
void RegisterSdkTypes();
void RegisterSdkUtilTypes();
void RegisterPlatformTypes();
void RegisterAdsTypes();
void RegisterPanelTypes();

void RegisterGameTypes() {
    RegisterSdkNetTypes();
    RegisterSdkTypes();
    RegisterSdkUtilTypes();
    RegisterPlatformTypes();
    RegisterAdsTypes();
    RegisterPanelTypes();
}

} // namespace vellmark
