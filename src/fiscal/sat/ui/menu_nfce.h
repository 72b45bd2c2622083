#pragma once

#include <QDialog>
#include <QSet>
#include <memory>

class ListaNFCe;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QComboBox;
class QStackedWidget;
class QTableWidget;
class QTableWidgetItem;
class TDefinirImpConfig;
class TZEDiNFeDANFCeFortes;

// "Menu NFCe": the cash desk's NFC-e functions. The menu leads to the document list (the NFC-e
// list page, with its reprint, cancellation and voiding), reprints or cancels the last sale's
// note, tests the SEFAZ service, opens the cash desk's issuing prompt, resends the company's
// offline and pending notes, and voids the numbers of sales left without a note. One panel shows
// at a time; the rules are fiscal/nfce's. While it lives its receipt is the shared component's,
// pointed at this machine's consumer-note printer for the reprints.
class TNFCeMenuFuncoes : public QDialog
{
    Q_OBJECT
public:
    explicit TNFCeMenuFuncoes(QWidget* parent = nullptr);
    ~TNFCeMenuFuncoes() override;

    // Shows the panel of the key: "FiltroCancelamento" (the list), "contingencia" (the resend),
    // "painelnotassemdanfe" (the sales without a note); any other, the menu.
    void MostrarPainel(const QString& chave);
    QString PainelAtual() const { return painel_; }

    void btnStatusServClick();
    void btnReimpressaoMenuClick();
    void btnCancUltimaNFMenuClick();
    void btnAcessoFiltroClick();
    void btnConsultarGerarClick();
    void btnCriarEnviarClick();
    void AtualizarLegendas();
    // The resend panel.
    void BtnSigaEnvioContingenciaClick();
    void btnAnularEnvioContingenciaClick() { abortar_ = true; }
    // The sales without a note.
    void btnInutilizarClick();
    void DbGridMovSemDanfeDblClick(int linha);
    // A corrected number, model or series written into its sale.
    void DbGridMovSemDanfeEditado(QTableWidgetItem* item);
    static QString CampoVendaSemNFCe(int coluna);
    void MeInutilizaMotivoChange();
    void ImSigaInutilizarClick();

    QStackedWidget* Paineis = nullptr;
    QWidget* PnMenuGeral = nullptr;
    ListaNFCe* Lista = nullptr;
    QWidget* PnEnvioContingencia = nullptr;
    QWidget* PnInutiliza = nullptr;
    QPushButton *btnSaidaMenu, *btnStatusServ, *btnReimpressaoMenu, *btnAcessoFiltro, *btnCancUltimaNFMenu,
        *btnCriarEnviar, *btnConsultarGerar, *btnEscolherImpressora;
    QLabel *LbContingencia, *LbPendente, *LbEmitida, *LbCancelada;
    // The last reply of SEFAZ, as text.
    QPlainTextEdit* MemoResp;
    QComboBox* CbEmpresaContingencia;
    QLineEdit *InicioContingencia, *FimContingencia;
    // The period's labels: a click pops the calendar up for their field.
    QPushButton *LbEmissaoInicioOFF, *LbEmissaoFimOFF;
    QRadioButton *RbEnviarTodas, *RbEnviarPeriodo;
    QProgressBar* Progresso;
    QPushButton *BtnSigaEnvioContingencia, *btnAnularEnvioContingencia, *btnInutilizar, *LbPendenteEnvio;
    QLabel* LbContingenciaEnvio;
    QTableWidget* DbGridMovSemDanfe;
    QPlainTextEdit* MeInutilizaMotivo;
    QLabel* Lbcaracteres;
    QProgressBar* ProgressoIn;
    QPushButton* ImSigaInutilizar;
    // The sales chosen in the grid (their `venda.recno`).
    QSet<QString> Marcadas;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void abrirVendasSemNFCe();
    void pintarVendaSemNFCe(int linha, bool marcada);
    QString ultimaVenda() const;
    QString painel_;
    bool abortar_ = false;
    bool interativaAntes_ = false;
    std::unique_ptr<TZEDiNFeDANFCeFortes> recibo_;
    std::unique_ptr<TDefinirImpConfig> definirImp_;
};

// The openers of the NFC-e menu: "TNFCeMenuFuncoes" (the cash desk's utilities) and
// "TNFCeMenuFuncoes.btnConsultarGerarClick" (the checkout's pending pane, on the resend panel).
void RegistrarMenuNFCe();
