#pragma once

#include "fiscal/nfce/ui/reimpressao_nfce.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Dataset;
class DatasetModel;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QToolButton;
class QPushButton;
class ctrlTDBGrid;

// The list page of the NFC-e form: the issued notes (`danfe`, kind "NFC") filtered by period,
// number, state, client and company, each row with the picture of its state, and the buttons that
// act on the selected note: service status, consultation, consultation and repair of the recorded
// note, reprint, e-mail, XML export, contingency send, cancellation, voiding, removal, exit. The
// rules are the window-free actions of fiscal/nfce; the widget reads its controls, calls them and
// shows their answers. The form that hosts it sets the loaded document and, when it has them, the
// reload of the selected row's document and the recipient of the e-mail.
class ListaNFCe : public QWidget
{
    Q_OBJECT
public:
    explicit ListaNFCe(QWidget* parent = nullptr);
    ~ListaNFCe() override;

    // The selected row, as the actions need it.
    struct LinhaSelecionada
    {
        QString Recno, Empresa, Numero, NotaFiscal, Cliente, Natureza, Autorizacao;
        QString Tabela;         // "venda" or "os": the row's own movement
        QString RecnoMovimento; // its header's recno; empty when the movement is gone
    };

    // The document the form has loaded: the list opens on its NFC-e rows.
    void setDocumentoCarregado(const QString& empresa, const QString& numero);
    // The hosting form runs unattended: the consultation and the repair work in nfe/autotemp and
    // keep SEFAZ's reply there, never in the user's temp.xml, and tell nothing; the e-mail clears
    // the XML files there, not the user's in nfe.
    void setOrientada(bool orientada) { orientada_ = orientada; }
    // Called with the selected row before a button acts on one note (the form loads that
    // document, so what it shows is the note acted on).
    std::function<void(const LinhaSelecionada&)> RecarregarDocumento;
    // The recipient of the e-mail (the form's data page); without it, the client's registry.
    std::function<DestinatarioEmailNFCe(const LinhaSelecionada&)> DestinatarioEmail;
    // Shows the settings page where the emission form is changed (the contingency send of one
    // note asks for the normal form first).
    std::function<void()> MostrarModoEmissao;
    // The window that holds the page, when it ends with its panels (the SAT screen's NFC-e menu,
    // where every function replaces the menu): called when the filter, cancellation or voiding
    // panel is left by its "Saída" button and after a cancellation the user confirmed. Without it
    // the panel is only hidden and the list stays.
    std::function<void()> AoSair;

    // Opens the list on a condition (filtro_nfce.h) and tells it under the grid.
    void AbrirLista(const QString& onde, const QString& descricao, const QString& final = {});
    // The last 50 NFC-e by note number, for the search of a referenced note.
    void AbrirUltimas();
    // The list on one movement's NFC-e rows.
    void AbrirDocumento(const QString& empresa, const QString& numero);
    // The list read again, on the same row.
    void AtualizarLista();
    Dataset& Danfe() { return *danfe_; }
    // Empty when the list is empty.
    std::optional<LinhaSelecionada> Selecionada();
    // Moves the grid to the row of `recno`.
    bool Localizar(const QString& recno);
    // The last answer of SEFAZ, as indented XML text.
    const QString& UltimaResposta() const { return resposta_; }

    // The buttons' handlers.
    void DanfFiltroOffClick();
    void FiltroSigaClick();
    void FiltroSaidaClick();
    void btnStatusServClick();
    void btnConsultarClick();
    void btnRepararClick();
    void btnImprimirClick();
    void ImEmailClick();
    void DanfExportarClick();
    void DanfEnviaContingenciaClick();
    void ImgEnviarContigenciaClick();
    void ImCancelarEnvioLoteClick();
    void ImgSairContingenciaClick();
    void CkEnviarContingenciaFocadaClick();
    void btnCancNFClick();
    void CancelamentoSigaClick();
    void CancelamentoSaidaClick();
    void btnInutilizarClick();
    void ImSigaInutilizarClick();
    void InutilizarSaidaClick();
    void ImExcluirClick();
    void SelecionarSaidaClick();

    // The grid and what is under it.
    ctrlTDBGrid* DbgNFE = nullptr;
    QLabel* LbFiltro = nullptr; // the description of the filter applied
    QLineEdit *EdtEmpresaLinha = nullptr, *EdtDanfeLinha = nullptr, *EdtAmbienteLinha = nullptr;
    QLabel *Status1 = nullptr, *Status2 = nullptr;
    QProgressBar* XmlProgresso = nullptr;

    QToolButton *btnStatusServ = nullptr, *btnConsultar = nullptr, *btnReparar = nullptr,
                *btnImprimir = nullptr, *ImEmail = nullptr, *DanfExportar = nullptr,
                *DanfEnviaContingencia = nullptr, *btnCancNF = nullptr, *btnInutilizar = nullptr,
                *DanfFiltroOff = nullptr, *DanfFiltroOn = nullptr, *ImExcluir = nullptr,
                *SelecionarSaida = nullptr;

    // "Filtrar Danfe".
    QFrame* PnFiltro = nullptr;
    QLineEdit *NotaFiscalNumero = nullptr, *EmissaoInicio = nullptr, *EmissaoFim = nullptr,
              *NotaFiscalStatus = nullptr, *NotaFiscalCliente = nullptr, *NotaFiscalEmpresa = nullptr;
    // "Número movimento": the start of the movement number, offered where the host shows it (the
    // NFC-e menu's list); hidden in the NFC-e form, whose list follows the document loaded.
    QLineEdit* EdtNumMovimento = nullptr;
    void MostrarFiltroMovimento(bool mostrar);
    QPushButton *LbEmissaoInicio = nullptr, *LbEmissaoFim = nullptr, *FiltroSiga = nullptr,
                *FiltroSaida = nullptr;

    // "Enviar Contigência".
    QFrame* PnContingencia = nullptr;
    QRadioButton *CkEnviarContingenciaFocada = nullptr, *CkRemontarXmlPeloMovimento = nullptr,
                 *CkEnviarContingenciaPeriodo = nullptr;
    QPushButton* LbDataEnvContingencia = nullptr;
    QLabel* LbEmpresaContingencia = nullptr;
    QLineEdit* MkEdtEvioContingencia = nullptr;
    QComboBox* CbEmpresaContingencia = nullptr;
    QCheckBox* CkSicrono = nullptr;
    QProgressBar* EnvioContStatus = nullptr;
    QPushButton *ImgEnviarContigencia = nullptr, *ImCancelarEnvioLote = nullptr,
                *ImgSairContingencia = nullptr;

    // "Motivo do Cancelamento".
    QFrame* PnCancelamento = nullptr;
    QLabel* LbCancelamento = nullptr;
    QPlainTextEdit* EdMotivoCancelamento = nullptr;
    QRadioButton *CkManterNota = nullptr, *CkApagarNota = nullptr;
    QPushButton *CancelamentoSiga = nullptr, *CancelamentoSaida = nullptr;

    // "Inutilizar Nota Fiscal".
    QFrame* PnInutiliza = nullptr;
    QLineEdit *EdInutilizaAno = nullptr, *EdInutilizaModelo = nullptr, *EdInutilizaSerie = nullptr,
              *EdInutilizaInicio = nullptr, *EdInutilizaFim = nullptr;
    QPlainTextEdit* MeInutilizaMotivo = nullptr;
    QLabel* Lbcaracteres = nullptr;
    QPushButton *ImSigaInutilizar = nullptr, *InutilizarSaida = nullptr;

signals:
    // A SEFAZ answer for the form's answer pages, as indented XML text.
    void respostaRecebida(const QString& xml);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montarBotoes();
    void montarFiltro();
    void montarContingencia();
    void montarCancelamento();
    void montarInutilizacao();
    void mostrarPainel(QFrame* painel, QWidget* foco);
    void linhaAtualMudou();
    void mostrarResposta(const QString& resposta);
    // The selected row's document reloaded by the form and the list opened on it; empty when the
    // list is empty.
    std::optional<LinhaSelecionada> prepararNota();

    QFormLayout* formFiltro_ = nullptr;
    bool filtroMovimento_ = false;
    std::unique_ptr<Dataset> danfe_;
    DatasetModel* modelo_ = nullptr;
    QString empresaCarregada_, numeroCarregado_;
    bool orientada_ = false;
    QString resposta_;
    bool continuar_ = false;
};
