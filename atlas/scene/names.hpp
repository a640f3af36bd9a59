// The names through which components meet: scene objects looked up by name, animation flags
// of the panels and keys of the preference store. Names are literal and case-sensitive, blanks
// and brackets included; a lookup finds only active objects, so looking a model or a panel up
// tells whether it is on screen.
#pragma once

namespace atlas::names {

// Objects that bear components.
inline constexpr const char* Game = "Game";
inline constexpr const char* CameraSystem = "CameraSystem";
inline constexpr const char* MainCamera = "Main Camera";
inline constexpr const char* Canvas = "Canvas";
inline constexpr const char* Search = "Search";
inline constexpr const char* Views_select = "Views_select";
inline constexpr const char* Views_select2 = "Views_select2";
inline constexpr const char* ButtonOP = "ButtonOP";
inline constexpr const char* SideMenuInOut = "SideMenuInOut";
inline constexpr const char* layerSideMenuInOut = "layerSideMenuInOut";
inline constexpr const char* popup_menu = "popup menu";
inline constexpr const char* Layer_menu = "Layer menu";
inline constexpr const char* Brainl_img_1 = "Brainl_img_ (1)";
inline constexpr const char* infopananimation = "infopananimation";
inline constexpr const char* Img_info = "Img_info";
inline constexpr const char* Img_Views = "Img_Views";
inline constexpr const char* Img_Audio = "Img_Audio";
inline constexpr const char* language_BG = "language_BG";
inline constexpr const char* MF = "MF";
inline constexpr const char* TEETH_CUT = "TEETH_CUT";
inline constexpr const char* LeftArm = "LeftArm";

// View anchors (part lists and camera pose).
inline constexpr const char* G_isopcolb = "G_isopcolb";
inline constexpr const char* G_isopcolbh = "G_isopcolbh";
inline constexpr const char* G_ise = "G_ise";
inline constexpr const char* G_iseo = "G_iseo";
// Camera targets of the cross-section views.
inline constexpr const char* G_iso = "G_iso";
inline constexpr const char* G_isoa_3 = "G_isoa(3)";
inline constexpr const char* G_isopcol = "G_isopcol";
inline constexpr const char* G_isos_3 = "G_isos(3)";
inline constexpr const char* G_isose_3 = "G_isose(3)";
inline constexpr const char* G_isoseb_3 = "G_isoseb(3)";
inline constexpr const char* G_isosebp_3 = "G_isosebp(3)";
inline constexpr const char* G_isosebpk_3 = "G_isosebpk(3)";
inline constexpr const char* G_isolet = "G_isolet";

// Text labels and images.
inline constexpr const char* Objectname = "Objectname";
inline constexpr const char* Content = "Content";
inline constexpr const char* panentnametxt = "panentnametxt";
inline constexpr const char* Cross_Section_Text = "Cross Section Text";
inline constexpr const char* infotext = "infotext";
inline constexpr const char* titalText = "titalText";
inline constexpr const char* Textinfo = "Textinfo";
inline constexpr const char* Audioicon = "Audioicon";
inline constexpr const char* audio_obj = "audio_obj";
inline constexpr const char* Buttonvertibra = "Buttonvertibra";

// Objects moved, shown or hidden by name.
inline constexpr const char* BRAIN_FBX = "BRAIN_FBX";
inline constexpr const char* GameObjectSpot = "GameObject";  // where "BRAIN_FBX" is moved to
inline constexpr const char* transform_skeletontarget = "transform_skeletontarget";
inline constexpr const char* Leftbrain = "Leftbrain";
inline constexpr const char* Left_cerebellum = "Left cerebellum";
inline constexpr const char* Rightbrain = "Rightbrain";
inline constexpr const char* animation_Panel = "animation_Panel";
inline constexpr const char* Quad = "Quad";

// Presence tests: the object is active exactly while that model or panel is up.
inline constexpr const char* Organ = "Organ";
inline constexpr const char* SKELETON = "SKELETON";
inline constexpr const char* Digestive_System = "Digestive System";
inline constexpr const char* Brain = "Brain";
inline constexpr const char* Heart = "Heart";
inline constexpr const char* Eye = "Eye";
inline constexpr const char* Myapp = "Myapp";
inline constexpr const char* Breast = "Breast";
inline constexpr const char* Female_Muslce_Ok = "Female Muslce_Ok";
inline constexpr const char* whiteLabel = "whiteLabel";
inline constexpr const char* helppanel = "helppanel";
inline constexpr const char* drawingpanel = "drawingpanel";
inline constexpr const char* PictureHolder = "PictureHolder";

// A parent that the parent selection treats together with the layer button "Brainl_img_ (1)".
inline constexpr const char* Muscle_System = "Muscle System";

// The part name that means "no cross-section part selected".
inline constexpr const char* no_part = "xyz";

}  // namespace atlas::names

// Boolean parameters of the panels' animation controllers.
namespace atlas::flags {

inline constexpr const char* back = "back";
inline constexpr const char* SlideOut = "SlideOut";
inline constexpr const char* seetstop = "seetstop";
inline constexpr const char* change = "change";

}  // namespace atlas::flags

// Keys of the preference store.
namespace atlas::prefs {

inline constexpr const char* MF = "MF";
inline constexpr const char* language = "language";

}  // namespace atlas::prefs

// Panels that the orbit camera's fadeval slides.
namespace atlas::panels {

inline constexpr int home = 0;
inline constexpr int INFOHI = 1;
inline constexpr int parent = 2;

}  // namespace atlas::panels
