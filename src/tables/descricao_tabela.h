#pragma once

#include "tables/regras_entrada.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// One table of the lookup-table screen, stated as data: its query, caption, rights, columns and
// pick lists. The screen and its data module walk the description; an editor is found by its
// system name ("EditarCidade").

// A caption's stand-in for the currency symbol ("¤ Paralelo", "Valor ¤"): the symbol of the
// settings loaded takes its place when the table opens, so the captions follow the settings.
inline const QString MarcaMoeda = QStringLiteral("\u00A4");

struct ColunaTabela
{
    QString nome{};    // column name, lower case
    QString legenda{}; // grid caption; empty keeps the column name
    int largura = 0;   // characters; 0 keeps the default
    bool oculta = false;
    bool somenteLeitura = false;
    RegraEntrada regra = RegraEntrada::Nenhuma;
    QString mascara{};
    QString formato{};
    int posicao = -1;      // place among the columns; -1 leaves it where the query puts it
    bool esquerda = false; // a number shown left-justified (numbers are right-justified)
};

struct ListaEscolha
{
    QString coluna;
    QStringList opcoes;
    // The column takes only a text of the list (the columns of the fixed queries that have no
    // column settings of their own to say so).
    bool exige = false;
};

// A default of a new row: a fixed text, the logged-in user (nickname or id), now, today, or the
// next free number.
struct PadraoNovaLinha
{
    enum class Tipo { Texto, Usuario, DataHoraAtual, ProximoNumero, IdUsuario, DataAtual } tipo = Tipo::Texto;
    QString coluna;
    QString texto{};
};

// The transport document a row editor was opened for: the parent's id (the document's, or the
// parent row's for units and seals), its kind ("CTe", "MDFe"), "C" or "D" for loading and
// unloading places, and what a unit ("T", "C") or a seal ("Transporte", "Carga", "Cabeçalho")
// belongs to. The data module writes them into the link columns of the rows it saves.
struct ContextoDocumento
{
    QString IdDocumento{};
    QString TipoDocumento{};
    QString CargaDescarga{};
    QString DestinoUnidade{};
};

enum class ModoEditor { Chamador, Modal, SemEspera };

// A memo page beyond the first: its column and the page's caption.
struct PaginaMemo
{
    QString coluna;
    QString titulo;
};

struct DescricaoTabela
{
    QString editor; // the entry method's name: "EditarCidade"
    QString tabela; // lower case; the key of the column settings, cascade and reference check
    QString sql;
    QString titulo;
    // A setting whose text follows the title ("Tabela de " and the shop's name of a classification).
    QString tituloConfigurado{};
    // Rights: `direito` + "excluir", "incluir", "imprimir", "alterar" gate the buttons listed in
    // `protegidos` (E I P A); `chaves` replaces the formed keys when the table writes them out.
    QString direito{};
    QString protegidos{};
    // A key written "a|b" is held when either is.
    QStringList chaves{}; // in the order E, I, P, A
    QString ligados{};    // buttons on without a right (E I P A F)
    // The detail buttons: keys of I, E and A (empty: the letter in `ligadosDetalhe` turns it on).
    QStringList chavesDetalhe{};
    QString ligadosDetalhe{};
    ModoEditor modo = ModoEditor::Chamador;
    std::vector<ColunaTabela> colunas{};
    QStringList ocultas{};
    std::vector<ListaEscolha> escolhas{};
    std::vector<PadraoNovaLinha> padroes{};
    QString memo{}; // memo column shown on the page below or beside the grid
    QString tituloMemo{};
    // Rich-text page: the memo column kept as HTML, captioned with the column's caption.
    QString textoRico{};
    // The memo and rich-text pages after the first ones, in page order.
    std::vector<PaginaMemo> maisMemos{};
    QStringList maisTextosRicos{};
    // The first rich-text page moved to this place of the page area (-1: where the form has it).
    int posicaoTextoRico = -1;
    // The page of the area made current after opening ("PgComplemento", "PgMemo1"); empty: the
    // first one shown.
    QString paginaInicial{};
    // The page area below the grid, or beside it; its size in per cent of the window's (0: 30).
    bool paginaAoLado = false;
    int tamanhoPagina = 0;
    // The columns the query reads in place of "select *" (tables whose grid is built at run
    // time); the calculated columns of the table come after them.
    QStringList colunasFixas{};
    // Slots 0 to 51 of the complementary page: slot number and column.
    std::vector<std::pair<int, QString>> complementares{};
    bool paginaTablet = false;  // the tablet picture page (codimgtablet, imgtablet)
    bool caminhoImagem = false; // the picture is a file named in caminhoimagem (health and safety)
    QString campoImagemFast{};  // the food-service picture number column ("imfast"; -1: none)
    QString tituloImagemFast{}; // its page's caption; empty: "Imagem Grupo Fast Food"
    // The key that lets the user pick or clear that picture; empty: whoever edits the row.
    QString chaveImagemFast{};
    QString campoFoto{};        // picture column of the picture page
    QString tituloFoto{};
    bool maximizar = false; // maximised after opening: a window that did not wait for its user
    // The layout word "max": the window maximised whenever it is shown, a modal one too.
    bool ajusteMax = false;
    bool geraNumero = false;        // the envelope number generation
    bool bloqueio = false;          // the block and unblock of logged-in users
    bool somenteSupervisor = false; // E I A only for a user of type SUPERVISOR
    QStringList tiposListagem{};    // the listing kinds offered in the print panel
    bool clonar = false;            // the kit clone (button and panel)
    bool limparSimbolo = false;     // the bar's "Limpar": the row's dental symbol emptied and saved
    bool ajustePreco = false;       // the price list's adjustment panel and its import from stock
    bool validar = false;           // the fiscal pre-validation button of the system messages
    // A view of this machine's work table on the scratch database: the fixed word of its name
    // ("tempsaldo"; the machine code follows), the routine that creates it when missing, and "%1"
    // in `sql` stands for the name.
    QString tabelaTrabalho{};
    QString criaTrabalho{};
    // The table lives in this machine's own database, not the shared one (the approximate taxes
    // each workstation imports).
    bool tabelaDaMaquina = false;
    bool gradeSomenteLeitura = false; // no cell of the grid is edited
    // The grid shows the listed columns only: a table with a layout of its own keeps the columns
    // its layout does not name out of the grid (they are still read and written).
    bool somenteColunasListadas = false;
    // Columns typed into only by a user holding the key beside them (column, key).
    std::vector<std::pair<QString, QString>> colunasComDireito{};
    bool semGravar = false;           // BtGravar off
    int larguraTela = 0;              // the window's width in per cent of the screen (0: its own)
    // The caller's mode word that opens this description in place of the editor's plain one
    // ("Tarvel": the food-service kits and recipes).
    QString variante{};
    // Opened on one record: the caller's record number (or, with no number, a positive number
    // given as the mode) reads that row alone, until a filter reads the table again.
    bool registroUnico = false;
    // The organizer button (BtParlenkOrganizer): shown, and enabled by `chaveOrganizador` when
    // the table names a key, else when `organizadorLigado`.
    bool organizador = false;
    bool organizadorLigado = false;
    QString chaveOrganizador{};
    // The grid's column whose title is painted as the sort column when the table opens (-1: none).
    int colunaTitulo = -1;
    // The same for the detail grid (the price lists', the process kits' and the result centres'
    // first column).
    int colunaTituloDetalhe = -1;
    // The point sizes of the main grid and of the detail grid, titles included (0: the screen's).
    int fonteGrade = 0;
    int fonteDetalhe = 0;
};

// Every memo column of the description (the first page's and the others'), in page order.
QStringList ColunasMemo(const DescricaoTabela& descricao);

// The name of a work table of this machine ("tempsaldo" and the machine code).
QString NomeTabelaTrabalho(const DescricaoTabela& descricao);

// The stock and production tables, the finance and fiscal ones (each in its own file).
std::vector<DescricaoTabela> DescricoesEstoque();
std::vector<DescricaoTabela> DescricoesFinancas();
// The tables of the editions (clinics, optics, food service, law office, organizer, time clock,
// system messages, software house).
std::vector<DescricaoTabela> DescricoesEdicoes();
// The row editors of the transport documents and the vehicle registry.
std::vector<DescricaoTabela> DescricoesTransporte();
// Every description, in the order of the entry methods.
const std::vector<DescricaoTabela>& DescricoesTabelas();
// The description of an entry method ("EditarCidade" or "TTabelasAdmin.EditarCidade"); null when
// this installation has none.
const DescricaoTabela* DescricaoDoEditor(const QString& editor);
// The editor's description for the caller's mode: its variant of that word, or the plain one
// ("EditarSpedE520_E530" takes the register's code, "E520" or "E530", in its place).
const DescricaoTabela* DescricaoDoEditor(const QString& editor, const QString& modo);
// The caption of the window and of the prints: the title, followed by the configured name when the
// table has one.
QString TituloDaTabela(const DescricaoTabela& descricao);
// The description that opens a table (the first editor of that table name).
const DescricaoTabela* DescricaoDaTabela(const QString& tabela);
