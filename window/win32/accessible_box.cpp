/*
 * Wraps the system's standard accessible object for a window in an IAccessible that gives some
 * answers itself and forwards the rest. AnswerAccessibleBox and AnswerAccessibleStatusLine both go
 * through Answer, passing a control design or null. Answer creates the standard client object,
 * wraps it, turns it into an LRESULT with LresultFromObject, and drops its own reference. With a
 * design, the name and description come from the design, and the value is the caret's line read
 * from the box at each call. Without one, name, description and value come from the standard
 * object. Each wrapper holds one reference to the standard object until its own count reaches
 * zero.
 */
#include "window/win32/accessible_box.h"

#include <oleacc.h>

#include <string>
#include <string_view>

#include "window/core/box_text.h"
#include "window/core/text_lines.h"
#include "window/win32/text_box.h"

namespace quernel::win32 {

namespace {

// The string belongs to the caller, who frees it with SysFreeString; the length is passed
// explicitly, so embedded nulls are kept.
BSTR BstrOf(std::u16string_view text) {
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                             static_cast<UINT>(text.size()));
}

// Only the object itself is described; the methods that check this refuse any other child id with
// E_INVALIDARG.
bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The system's object for the window, with the control's own answers in front of it: a text box
// (with its design) or the status line (without one).
class AccessibleBox : public IAccessible {
public:
    // Takes over the reference the caller holds on `standard`; a null design marks the status
    // line.
    AccessibleBox(IAccessible* standard, HWND box, const ControlDesign* design)
        : standard_(standard), box_(box), design_(design) {}

    // IDispatch and IUnknown get the same pointer because IAccessible derives from both; any other
    // interface is refused.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    // The last release also releases the standard object; no method can reach it after that.
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            standard_->Release();
            delete this;
        }
        return left;
    }

    // No type information is offered, so clients call the IAccessible methods directly rather than
    // through Invoke.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (design_ == nullptr) {  // the status line's name is its text
            return standard_->get_accName(child, name);
        }
        return Say(child, design_->accessible_name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (design_ == nullptr) {
            return standard_->get_accDescription(child, description);
        }
        return Say(child, design_->accessible_description, description);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (design_ == nullptr) {
            return standard_->get_accValue(child, value);
        }
        // Only the box itself has a value; child ids are refused before the window is touched.
        if (!IsSelf(child)) {
            return E_INVALIDARG;
        }
        if (!IsWindow(box_)) {  // the window is gone; a screen reader may still ask
            return E_FAIL;
        }
        *value = BstrOf(Utf16Of(CaretLine(WindowBox(box_))));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child)) {
            return E_INVALIDARG;
        }
        role->vt = VT_I4;
        // The role is chosen by the design alone: a text box with a design, a status bar without
        // one.
        role->lVal = design_ != nullptr ? ROLE_SYSTEM_TEXT : ROLE_SYSTEM_STATUSBAR;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT result = standard_->get_accState(child, state);
        // FOCUSABLE is added only to a successful numeric state for a text box; the status line's
        // state is passed on unchanged.
        if (SUCCEEDED(result) && state->vt == VT_I4 && design_ != nullptr) {
            state->lVal |= STATE_SYSTEM_FOCUSABLE;
        }
        return result;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    // No children are reported, so a client sees the control as a single object.
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** child) override {
        *child = nullptr;
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    // Name and value cannot be set through this interface; text changes only by editing the box.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // The destructor is private so that only Release can delete the object, once the count reaches
    // zero.
    virtual ~AccessibleBox() = default;

    static HRESULT Say(const VARIANT& child, std::string_view text, BSTR* out) {
        if (!IsSelf(child)) {
            return E_INVALIDARG;
        }
        *out = BstrOf(Utf16Of(text));
        return S_OK;
    }

    IAccessible* standard_;
    HWND box_;
    const ControlDesign* design_;
    // Starts at one: the reference Answer holds until it has handed the object on.
    LONG references_ = 1;
};

}  // namespace

namespace {

// Returns 0 when the standard object cannot be made; no wrapper is created then.
LRESULT Answer(HWND window, const ControlDesign* design, WPARAM flags) {
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                         reinterpret_cast<void**>(&standard)))) {
        return 0;
    }
    auto* accessible = new AccessibleBox(standard, window, design);
    // LresultFromObject takes its own reference; releasing ours right after leaves the client's
    // reference as the only one that keeps the wrapper alive.
    const LRESULT answer = LresultFromObject(IID_IAccessible, flags, accessible);
    accessible->Release();
    return answer;
}

}  // namespace

// The design must outlive every wrapper made from it, since the wrapper keeps only its address.
LRESULT AnswerAccessibleBox(HWND box, const ControlDesign& design, WPARAM flags) {
    return Answer(box, &design, flags);
}

LRESULT AnswerAccessibleStatusLine(HWND label, WPARAM flags) {
    return Answer(label, nullptr, flags);
}

}  // namespace quernel::win32
