#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class Connection;

// The serial numbers of one item of a movement document. Types that bring goods in keep their
// serials in `seriecp` and add each one to the serials available in stock (`serie`); the other
// types keep theirs in `serievn` and take each one out of `serie`. The item's `converte` tells
// whether serials are still missing ("R") or the count is complete ("G").
//
// Each serial stored or deleted is one unit of work with its effect on `serie` and on the
// item's status; a serial taken out for a sale is locked while it is checked, so two
// workstations selling the same serial at once cannot both have it.

// The item the serials belong to, as the documents form hands it over.
struct ItemSeriais
{
    QString tabelaItens; // vendadet, osdet, ...
    QString numero;      // the document number
    QString maquina;     // the header's machine
    QString codigo;      // the product
    QString recnoItem;
    QString descricao;
    double qtde = 0;
    QString tipo; // the type code of the item ("2" a purchase, "1" a sale, ...)
    QString empresa;
};

// One serial of the list, as the grid shows it.
struct LinhaSerial
{
    QString recno;
    QString empresa;
    QString codigoBarra;
};

class LancamentoSeriais
{
public:
    LancamentoSeriais(Connection& conexao, ItemSeriais item);

    // The type codes whose serials are entries.
    static constexpr const char* TiposComSerieDeEntrada = "247BCFC";

    const ItemSeriais& item() const { return item_; }
    bool entrada() const { return entrada_; }
    const QString& TabelaSeriais() const { return tabela_; }
    int CotaSeriais() const { return int(item_.qtde); }

    // The serials of the item, in the order of the serial.
    std::vector<LinhaSerial> Seriais() const;
    int Lancados() const;
    double Resta() const { return item_.qtde - Lancados(); }

    // Stores one serial (read or typed; `empresa` empty: the item's company). Empty when it was
    // stored, else the refusal, which changed nothing.
    QString Incluir(const QString& codigoBarra, const QString& empresa = {});
    // Deletes the serial of row `recno`: back into `serie` for an exit, out of it for an entry.
    void Excluir(const QString& recno);
    // Every serial of the item deleted as one unit ("SIM" to leaving with serials missing).
    void ExcluirTodos();

    // The generator: `qtde` serials from `inicial`, zero-padded to `tamanho` digits when
    // `tamanho` is above 0. Stops at the first refusal and returns it (empty: all stored).
    QString Gerar(qint64 inicial, int tamanho, int qtde);

    // The next serial after the greatest entry serial (compared as text): its width and first
    // value, written with that width.
    struct Sugestao
    {
        int tamanho = 6;
        QString inicial;
    };
    static Sugestao Sugerir(Connection& conexao);

    // Closing: true when the dialog may close now (the item's status written); false when
    // serials are missing and the user must be asked whether to give them all up.
    bool Fechar();
    // Whether the dialog may close now: no serial missing, or a purchase or internal entry
    // the shop lets close partly.
    bool PodeFechar() const;
    // The item's record once a new item was stored.
    void DefinirRecnoItem(const QString& recno) { item_.recnoItem = recno; }
    // The item's status from the serials counted.
    void MarcarSituacao();

private:
    QString RecusaInclusao(Connection& c, const QString& codigoBarra, const QString& empresa) const;
    int Contar(Connection& c) const;
    void ExcluirLinha(Connection& c, const LinhaSerial& linha);
    void MarcarSituacao(Connection& c, int lancados);
    QString OndeItem() const;

    Connection& conexao_;
    ItemSeriais item_;
    bool entrada_ = false;
    QString tabela_;
};
