#pragma once

#include "platform/report/report_model.h"

#include <QFrame>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Dataset;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// Mailing labels: the label text of a customer or supplier, the work table of this
// workstation that holds the labels side by side, the label report laid out from this
// workstation's label settings, and the "Gerar Mala Direta" panel the registries show.

// This workstation's label settings (configgrl + machine code): sizes in report pixels
// (96 to the inch), paper in millimetres (0 keeps the report's own).
struct ConfigEtiqueta
{
    int colunas = 3;
    int altura = 80;
    int comprimento = 250;
    int distLat = 15;
    int distAlt = 10;
    int topo = 5;
    int margem = 60;
    double alturaPapel = 0;
    double larguraPapel = 0;
};
// The report and the work table hold six labels across: the settings window keeps the number
// in range, and a run never writes or shows a place outside 1 to 6.
inline constexpr int MaximoEtiquetasLinha = 6;
int ColunasEtiqueta(int colunas);

// Reads the settings from this workstation's local database; nothing (with the server's
// message shown) when they cannot be read.
std::optional<ConfigEtiqueta> LerConfigEtiqueta();

// The value of a column of the row a label is made from.
using ValorColuna = std::function<QString(const QString& coluna)>;
// A customer's label: name, address (with ", " and the number when there is one), district,
// "Cep:" CEP, city and state, each line ended by a carriage return; the billing address
// instead when asked, and "Atenção de:" with the contact's name as a last line when asked.
QString TextoEtiquetaCliente(const ValorColuna& valor, bool cobranca, bool contato);
// A supplier's label: name, address, district, city and state, then "Cep:" CEP.
QString TextoEtiquetaFornecedor(const ValorColuna& valor);

// This workstation's label work table in the scratch database ("tempetiqueta" + machine code).
QString TabelaMalaDireta();
// Writes the labels into the work table, `colunas` side by side (the places after the last
// label stay empty), after emptying it: all in one transaction on the scratch connection.
// `progresso` hears the number of labels written so far. Returns the rows written.
int GravarEtiquetas(const QStringList& textos, int colunas, const std::function<void(int)>& progresso = {});
// The sender's labels: `quantidade` rows with the same text in every place (none when the
// quantity is not positive).
int GravarEtiquetasRemetente(const QString& texto, int quantidade, int colunas,
                             const std::function<void(int)>& progresso = {});
// The rows of the work table, as the label report reads them.
std::shared_ptr<report::TableSource> LerEtiquetas();

// The label report `TMalaDireta` laid out from the settings (MontaEtiqueta): the paper, the
// top margin band, one detail band per row of labels with the gap between rows, and the six
// label places of which the first `colunas` show.
report::Report MontaEtiqueta(const ConfigEtiqueta& config,
                             std::shared_ptr<const report::ReportSource> etiquetas);

// Lays the labels of the work table out and previews them (an empty table prints nothing).
// False when the settings cannot be read or there is nothing to print.
bool MostrarEtiquetas(QWidget* janela);

// The registries' "Gerar Mala Direta" panel. The registry gives the dataset of its listed
// rows and the text of one label; the customer registry also offers the sender's labels, the
// billing address and the contact.
class TPainelMalaDireta : public QFrame
{
    Q_OBJECT
public:
    using TextoEtiqueta = std::function<QString(const ValorColuna& valor, bool cobranca, bool contato)>;
    TPainelMalaDireta(QWidget* janela, Dataset& listados, TextoEtiqueta texto, bool opcoesCliente,
                      QWidget* grade);

    // MalaDireta1Click: the gauge at 0 and the panel centred.
    void Mostrar();
    // GerarMalaDiretaClick ("Siga"): writes the labels and previews them.
    void GerarMalaDiretaClick();
    // "Esc" and the end of every run: hides the panel and focuses the grid.
    void MalaDiretaSaidaClick();
    // "Configurar": the administration's label-layout settings.
    void ConfigurarEtiquetaClick();

    QRadioButton *CkDestinatario, *CkRemetente;
    QLineEdit* QtdeEtiqueta;
    QCheckBox *CkCobranca, *CkUsarContato;
    QProgressBar* ProgressoMala;
    QPushButton *GerarMalaDireta, *MalaDiretaSaida, *ConfigurarEtiqueta;

protected:
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    QString textoLinha(int linha, bool cobranca, bool contato) const;

    QWidget* janela_;
    Dataset& listados_;
    TextoEtiqueta texto_;
    QWidget* grade_;
};
