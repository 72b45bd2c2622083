#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The import of products, customers and suppliers from fixed-width text files, by the field
// maps kept in `migratxt`: each line of the file becomes a new or an updated row of its table.

// One of the three kinds of file: its map column, file, table, key and the defaults of a new row.
struct TipoImportacaoTxt
{
    const char* nome;       // "Estoque", "Cliente", "Fornecedor"
    const char* colunaMapa; // the column of migratxt
    const char* arquivo;    // in the program folder's "txt"
    const char* tabela;
    const char* chave;
    std::vector<std::pair<const char*, const char*>> padroes;
    const char* semMapa; // the message when the map is empty
};
const std::vector<TipoImportacaoTxt>& TiposImportacaoTxt();
const TipoImportacaoTxt* TipoImportacaoPorNome(const QString& nome);

struct CampoMapaTxt
{
    QString coluna;
    int inicio = 0;  // 1-based position in the line
    int tamanho = 0; // characters
};

// A field map: the discard prefixes and the mapped columns, in the text form migratxt keeps.
struct MapaImportacaoTxt
{
    QStringList descartar;
    std::vector<CampoMapaTxt> campos;

    static MapaImportacaoTxt Ler(const QString& texto);
    // "descartar[...]" first when there is a discard list, then one line per column.
    QString Texto() const;
    // "(coluna)" padded to 27 characters, then "[Ini=nnn Fim=nnn]".
    static QString Linha(const QString& coluna, int inicio, int tamanho);
    // The column, position and length of one map line; nothing when it is not one.
    static bool LerLinha(const QString& linha, CampoMapaTxt& campo);
};

struct ResultadoImportacaoTxt
{
    int linhas = 0;     // every line read, discarded ones included
    int importadas = 0; // rows written and kept (a row left without its key is removed)
    QString erro;       // empty when the file was imported whole
};

// Imports one file with its map, in one unit of work on the shared connection: a failure
// leaves the table as it was. Every line of the file is read; `progresso` hears the count.
ResultadoImportacaoTxt ImportarArquivoTxt(const TipoImportacaoTxt& tipo, const MapaImportacaoTxt& mapa,
                                          const QString& arquivo,
                                          const std::function<void(int)>& progresso = {});

// The run of the import window for the ticked kinds, in the order Estoque, Cliente,
// Fornecedor: a missing map or file stops it with its message (kinds already imported stay).
// Returns the message that stopped it, empty when every kind was imported.
QString ImportarTxt(const QStringList& tipos, const std::function<void(int)>& progresso = {});

// The layout page: every column of the kind's table but recno, sorted, as a map line; ticked
// with its position and length when the map has it, else unticked with zeros.
struct LinhaLayoutTxt
{
    QString linha;
    bool marcada = false;
};
std::vector<LinhaLayoutTxt> LinhasLayoutTxt(const TipoImportacaoTxt& tipo, const QString& mapa);
// The layout page's save: the checks, then the map text of the discard list and the ticked
// lines. `selecionada` (an index of `linhas`) takes the typed position and length. The refusal
// message (from the comma on) is returned in `recusa`, with nothing composed.
QString ComporMapaTxt(std::vector<LinhaLayoutTxt>& linhas, int selecionada, int inicio, int tamanho,
                      const QString& descartar, QString& recusa);
