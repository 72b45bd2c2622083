#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Dataset;
class QTextDocument;
class QWidget;
struct DescricaoTabela;

// What the screen's print button asks for: the rows the grid shows, the table's description and
// the listing kind chosen (empty for the table's own listing).
struct PedidoListagemTabela
{
    QWidget* tela = nullptr;
    Dataset& dados;
    const DescricaoTabela& descricao;
    QString tipo{};
    QString subtitulo{};
    // The main title in place of the kind's or the table's, the second in place of the shop's
    // name, and footer lines after the rows.
    QString titulo{};
    QString tituloSecundario{};
    QStringList rodape{};
    // The text of the first rich-text page as the screen shows it (the letterhead's body); none:
    // the record's own column.
    std::optional<QString> textoPagina{};
};

// The listings are built and previewed by the printing subsystem, which installs itself here at
// start-up; this library never links the listings, so it stays below the program.
using ServicoListagemTabela = std::function<void(const PedidoListagemTabela&)>;
ServicoListagemTabela& ListagemTabelaInstalada();

// Prints through the installed service; without one the user is told the listing is missing.
void ImprimirListagemTabela(const PedidoListagemTabela& pedido);

// The printer choice of the print panel, installed by the printing subsystem with the listings.
using ServicoImpressoraTabela = std::function<void()>;
ServicoImpressoraTabela& ImpressoraTabelaInstalada();
void EscolherImpressoraTabela();

// The preview of a rich-text page (with its own zoom and print buttons), installed by the
// printing subsystem; `primeiroPlano` brings an open preview forward instead of opening another.
using ServicoTextoRicoTabela =
    std::function<void(QWidget* tela, QTextDocument& documento, bool primeiroPlano)>;
ServicoTextoRicoTabela& TextoRicoTabelaInstalado();
void VisualizarTextoRicoTabela(QWidget* tela, QTextDocument& documento, bool primeiroPlano);

// The fiscal pre-validation the system messages' button runs, installed by the program (it
// records the problems found in `sysint`); without one the user is told it is missing.
using ServicoValidacaoFiscalTabela = std::function<void()>;
ServicoValidacaoFiscalTabela& ValidacaoFiscalTabelaInstalada();
