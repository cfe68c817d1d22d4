// Registers every game type that data can name. Each game area has one Register*Types function listing
// its types; add the call for a new area here.
namespace vellmark {

void RegisterSdkNetTypes();
void RegisterSdkTypes();
void RegisterSdkUtilTypes();
void RegisterSdkHostTypes();
void RegisterPlatformTypes();
void RegisterAdsTypes();
void RegisterShellDataTypes();
void RegisterWidgetTypes();

void RegisterGameTypes() {
    RegisterSdkNetTypes();
    RegisterSdkTypes();
    RegisterSdkUtilTypes();
    RegisterSdkHostTypes();
    RegisterPlatformTypes();
    RegisterAdsTypes();
    RegisterShellDataTypes();
    RegisterWidgetTypes();
}

} // namespace vellmark
