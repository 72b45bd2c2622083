#pragma once

#include "admin/configuracao_global_dados.h"

#include <QDialog>
#include <QHash>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QLineEdit;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
struct CampoConfig;
class TesteLeitorSerial;
class TImpressaoExtra;

// "Configuração Global": every shared and workstation setting, one area of the tree at a time.
// The pages are built from the area catalogue; the rows live in ConfiguracaoGlobalDados, which
// the save runs. Flag toggles write at once.
class TConfiguracaoGlobal : public QDialog
{
    Q_OBJECT
public:
    explicit TConfiguracaoGlobal(QWidget* parent = nullptr);
    ~TConfiguracaoGlobal() override;

    // Shows the screen modally; true when settings changed (the caller reloads them).
    static bool Executar();

    // Shows an area's page (as a click on its node does); false for an unknown area.
    bool MostrarArea(const QString& area);
    QString AreaAtual() const;
    // The control bound to a column of the current set of pages (built on first entry).
    QWidget* Controle(const QString& tabela, const QString& coluna) const;
    // The flag tree of an area, once the area was entered: its first, or the one on the tab
    // `aba` ("Rede", "Micro Local", "Tarvel móvel").
    QTreeWidget* Arvore(const QString& area, const QString& aba = {}) const;

    void GravarConfigClick();
    void BtLocalizarClick();
    // Enter in the search box: rebuilds the current tree marking the flags whose text has it.
    void Buscar();
    void AlternarFlag(QTreeWidgetItem* no);

    ConfiguracaoGlobalDados& Dados() { return dados_; }

    // The text-file import layout ("Importar TXT").
    void LxArquivoClick();
    void CkCampoClickCheck();
    void GravarImportacaoClick();
    // The contract templates: "Fonte" and "Preview" of tab `modelo` (1 to 4).
    void FonteContratoClick(int modelo);
    void PreviewContratoClick(int modelo);
    QLineEdit* EdClienteContrato[4] = {};

    // "Localizar imagem" of a picture field: the photo service stores it in its row at once.
    void LocalizarImagem(const QString& tabela, const QString& coluna);

    // "Testar Leitor": stores the reader's settings, opens its port and shows the digits read.
    void TestarLeitorClick();
    // The helps of a text field: typing rules, the lookup and existence check of a field that
    // names a row of another table (CapturaClick, SaidaDbEdit), the grid-title openers.
    void CampoEditado(QLineEdit* edit, const QString& tabela, const QString& coluna, const QString& texto);
    // A counter typed in its field, written when the field is left or at "Salvar" (`ContadorText`).
    void ContadorText(QLineEdit* edit, const QString& tabela, const QString& coluna);
    void CapturaClick(QLineEdit* edit, const QString& tabela, const QString& coluna);
    void SaidaDbEdit(QLineEdit* edit, const QString& tabela, const QString& coluna);

    // "Testar som": the beep of a weighed (or other) product, as stored, through the speaker.
    void TestarSomClick(bool pesavel);
    // The frequency (Hz) and duration (ms) of that beep in the workstation row being edited.
    std::pair<int, int> BipeConfigurado(bool pesavel) const;
    // The scale model's lists; `padroes`: its defaults too (a change of model by the user).
    void AplicarBalanca(const QString& modelo, bool padroes);
    QLineEdit* LeitorResultado = nullptr;
    TesteLeitorSerial* Leitor() const { return leitor_.get(); }

    // The grid of the extra prints, once "Impressão Extra" was entered.
    TImpressaoExtra* ImpressaoExtra = nullptr;

    QComboBox* LxArquivo = nullptr;
    QListWidget* CkCampo = nullptr;
    QLineEdit* PosicaoInicial = nullptr;
    QLineEdit* PosicaoFinal = nullptr;
    QLineEdit* Descartar = nullptr;
    QPushButton* GravarImportacao = nullptr;

    QTreeWidget* tree;
    QStackedWidget* PgConfig;
    QToolButton* BtDel;
    QToolButton* BtLocalizar;
    QToolButton* BtSalvar;
    QToolButton* BtSaida;
    QLabel* LbBusca;
    QLineEdit* EdBusca;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Ligacao
    {
        const CampoConfig* campo;
        QWidget* controle;
    };
    QWidget* MontarPagina(const QString& area);
    void AjudasDoCampo(QLineEdit* edit, const QString& tabela, const QString& coluna);
    QWidget* CriarControle(const CampoConfig& c, QWidget* pai);
    void MostrarValor(const Ligacao& l);
    void MostrarValores();
    // The import costs' percentages are captioned with the names the shop gave the costs.
    void CarregaLabelImposto();
    // Builds the area's current flag tree (the one on the tab shown); the number of flags whose
    // text holds `busca`.
    int MontarArvore(const QString& area, const QString& busca);
    int MontarArvore(QTreeWidget* arvore, const QString& busca);
    QTreeWidget* ArvoreAtual() const;
    void AoEntrarNaArea(const QString& area);
    void DelClick();
    // The workshop's front-and-back top picture written to bmp/logoverso.bmp and its JPEG copy.
    void GravarLogoVerso();
    void MontarLayoutImportacao(QWidget* pagina);
    // The "Impressão e Conversão" tab: the layouts and conversions each movement kind offers.
    QWidget* MontarImpressaoConversao();
    // The workshop's "Tipo de Impressão" tab: the forms the service orders offer.
    QWidget* MontarImpressaoOficina();

    ConfiguracaoGlobalDados dados_;
    QHash<QString, QWidget*> paginas_;            // by area
    QHash<QString, QList<QTreeWidget*>> arvores_; // by area, in tab order
    std::vector<Ligacao> ligacoes_;
    QString areaAtual_;
    std::unique_ptr<TesteLeitorSerial> leitor_;
    QString recebidoLeitor_;
    bool conferindoCampo_ = false;
};
