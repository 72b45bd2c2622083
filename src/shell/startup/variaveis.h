#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/session/variaveis_estado.h"

class QAction;
class QMenu;
class TImageGen;

// The hidden global-state form: what is visual of the program-wide state (pictures, menus,
// the edition theme) over the plain values of TEstadoVariaveis, which the rules read without
// a window. One instance, `Variaveis`, created at start-up; while it lives it is the state
// EstadoVariaveis() hands out.
class TVariaveis : public QWidget, public TEstadoVariaveis
{
    Q_OBJECT
public:
    explicit TVariaveis(QWidget* parent = nullptr);
    ~TVariaveis() override;

    TImageGen* BtBase32 = nullptr; // its width is the reference width of a 32-pixel button
    QMenu* CursoMenu = nullptr;    // the help pop-up menu
    QAction* HelpFoco = nullptr;
    QAction* HelpTotal = nullptr;
    // The help menu's items: the help file named by the item's hint, at the topic of its data
    // (HelpFoco), or at its start (HelpTotal, only when a file is named).
    void HelpFocoClick();
    void HelpTotalClick();

    // The logo of the database set-up, loaded at creation from bmp/lgreg.bmp.
    QImage LogoSql;
    // Writes the logo files into bmp/ (the company's logotipo only when it has no JPEG yet).
    void CriarLogomarca();
    // The installation folder's tree, the built-in pictures and the logos, as creation lays
    // them out; a picture that cannot be written is told to the user and creation goes on.
    void PrepararPastaPrograma();

    // Becomes the program-wide state, taking over the session's values, and installs the
    // fiscal and business hooks that open windows: at creation, and again when the session
    // was started afresh while the form lived on.
    void AssumirSessao();

    // Creation at start-up: defaults, printer check, installation folder, the connection and
    // timer modules, the printer list. Moves the splash on as it goes.
    void FormCreate();
    bool ExisteImpressoraWindows();

    // The first change of a text bound to `SistemaAtivoChange` after the once-flag was cleared
    // activates the database; a change of `TipoNegocio` adapts the edition.
    void SistemaAtivoChange();
    void RotinaMySql();
    void AtivaBancoSql();
    // Refuses a damaged nivaro.ini or gensql.ini with a message that names the file.
    void ConferirArquivosConfiguracao();

protected:
    void TextoAlterado(QString TEstadoVariaveis::*texto) override;
};

extern TVariaveis* Variaveis;

// The global-state form, created on first use when start-up has not created it yet
// (routines and tests that run without the start-up).
TVariaveis& VariaveisGlobais();
