// Registers every game type that data can name. Each game area has one Register*Types function listing
// its types; add the call for a new area here.
namespace vellmark {

void RegisterSdkHostTypes();
void RegisterSdkNetTypes();
void RegisterSdkTypes();
void RegisterSdkUtilTypes();
void RegisterAdFrontTypes();
void RegisterPlatformTypes();
void RegisterAdsTypes();
void RegisterBootTypes();
void RegisterShellDataTypes();
void RegisterShellLinkTypes();
void RegisterPanelTypes();
void RegisterUiBaseTypes();
void RegisterWidgetTypes();
void RegisterStoryTypes();
void RegisterMissionTypes();
void RegisterPuzzleTypes();
void RegisterBagChatTypes();
void RegisterWindowTypes();

void RegisterGameTypes() {
    RegisterSdkHostTypes();
    RegisterSdkNetTypes();
    RegisterSdkTypes();
    RegisterSdkUtilTypes();
    RegisterAdFrontTypes();
    RegisterPlatformTypes();
    RegisterAdsTypes();
    RegisterBootTypes();
    RegisterShellDataTypes();
    RegisterShellLinkTypes();
    RegisterPanelTypes();
    RegisterUiBaseTypes();
    RegisterWidgetTypes();
    RegisterStoryTypes();
    RegisterMissionTypes();
    RegisterPuzzleTypes();
    RegisterBagChatTypes();
    RegisterWindowTypes();
}

} // namespace vellmark
