// Registers every game type that data can name. Each game area has one Register*Types function listing
// its types; add the call for a new area here.
namespace vellmark {

void RegisterSdkHostTypes();
void RegisterSdkNetTypes();
void RegisterSdkTypes();
void RegisterSdkUtilTypes();
void RegisterPlatformTypes();
void RegisterAdsTypes();
void RegisterAdFrontTypes();
void RegisterBootTypes();
void RegisterShellDataTypes();
void RegisterWidgetTypes();
void RegisterUiBaseTypes();
void RegisterShellLinkTypes();

void RegisterGameTypes() {
    RegisterSdkHostTypes();
    RegisterSdkNetTypes();
    RegisterSdkTypes();
    RegisterSdkUtilTypes();
    RegisterPlatformTypes();
    RegisterAdsTypes();
    RegisterAdFrontTypes();
    RegisterBootTypes();
    RegisterShellDataTypes();
    RegisterWidgetTypes();
    RegisterUiBaseTypes();
    RegisterShellLinkTypes();
}

} // namespace vellmark
