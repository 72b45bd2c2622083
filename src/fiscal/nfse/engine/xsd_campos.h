#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TZnXSDClientDataSet;

// QString::compare(b, Qt::CaseInsensitive) == 0 for the names of fields and datasets, looked for
// on every line of a TX2. Qt folds one UTF-16 unit at a time, so names of other lengths never
// match; two ASCII first units fold to ASCII, so when they differ the names differ. The same
// units match in any case; anything else is left to Qt.
inline bool MesmoNomeSemCaixa(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    if (a.isEmpty())
        return true;
    const char16_t x = a.front().unicode();
    const char16_t y = b.front().unicode();
    if (x < 0x80 && y < 0x80) {
        const auto dobrar = [](char16_t u) { return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u; };
        if (dobrar(x) != dobrar(y))
            return false;
    }
    return a == b || a.compare(b, Qt::CaseInsensitive) == 0;
}

// The kinds of field the schema walk makes: string and memo leaves, the numeric and date kinds
// of fields made from definitions, the link to a child dataset and the handle fields.
enum class TznTipoCampoXsd { Texto, Memo, Inteiro, Moeda, DataHora, Ligacao, Handle };

// One field of an XSD-shaped dataset: its XPath (or XPaths) from the root dataset's element,
// the schema type it came from and whether the current record's value goes to XML.
class TZnXSDField
{
public:
    QString Name;
    QString DisplayLabel;
    QStringList XPath;
    QString XsdType;
    TznTipoCampoXsd Tipo = TznTipoCampoXsd::Texto;
    int Size = 255;
    bool GenerateFieldInXML = true;
    bool GeraTagVazia = false;
    bool Obrigatorio = false;
    bool Bidirecional = false;
    bool Visible = true;
    // A presence field: its tag is wanted, its value must stay empty.
    bool Presenca = false;
    // Handle fields: the dataset whose current Handle this field copies (itself for its own).
    TZnXSDClientDataSet* Referencia = nullptr;
    TZnXSDClientDataSet* DataSet = nullptr;
    int Indice = 0;

    bool EhHandle() const { return Tipo == TznTipoCampoXsd::Handle; }
    bool EhLigacao() const { return Tipo == TznTipoCampoXsd::Ligacao; }
    bool EhTexto() const { return Tipo == TznTipoCampoXsd::Texto || Tipo == TznTipoCampoXsd::Ligacao; }
    // The XPaths joined with ",", without double quotes.
    QString XPathText() const;
    QString AsString() const;
    void SetAsString(const QString& valor);
    bool IsNull() const;
    void Clear();
    int AsInteger() const { return AsString().toInt(); }
};

// An in-memory table of one repeating element: records with a Handle, a link to the master's
// Handle, master-detail navigation (a child shows the records of its master's current record),
// and the insert/edit/post cycle.
class TZnXSDClientDataSet
{
public:
    enum Estado { dsInactive, dsBrowse, dsInsert, dsEdit };

    QString Name, XPath, TypeName, MasterName, AssociationName;
    bool Abstrato = false;
    bool Associativo = false;
    TZnXSDClientDataSet* Master = nullptr;
    QString IndexFieldName;
    // A record filter (two-way associations); none shows every record.
    std::function<bool(TZnXSDClientDataSet&, int registro)> Filtro;

    TZnXSDField* AdicionarCampo(std::unique_ptr<TZnXSDField> campo);
    const std::vector<std::unique_ptr<TZnXSDField>>& Fields() const { return campos_; }
    TZnXSDField* FindField(const QString& nome) const;
    TZnXSDField& FieldByName(const QString& nome) const;
    // Opens the table; from then on its fields are fixed.
    void CreateDataSet();
    bool Active() const { return estado_ != dsInactive; }
    Estado State() const { return estado_; }
    int LastHandle() const { return ultimoHandle_; }

    void Append();
    void Post();
    void Edit();
    void Cancel();
    void First();
    void Next();
    bool Eof() const;
    bool IsEmpty();
    int RecordCount();
    int RecNo() const { return posicao_ + 1; }
    int HandleAtual() const;

    // Values of the current record (used by the fields).
    QString Valor(int campo) const;
    bool Nulo(int campo) const;
    void DefinirValor(int campo, const QString& valor, bool nulo);
    // A record's value by its absolute index (filters read it).
    QString ValorDoRegistro(int registro, const QString& campo) const;
    int TotalRegistros() const { return int(registros_.size()); }

private:
    struct Registro
    {
        std::vector<QString> valores;
        std::vector<bool> nulos;
    };
    void montarVisao();
    void exigirAtivo() const;
    std::vector<std::unique_ptr<TZnXSDField>> campos_;
    std::vector<Registro> registros_;
    std::vector<int> visao_;
    int posicao_ = -1;
    int atual_ = -1;
    bool eof_ = true;
    Estado estado_ = dsInactive;
    int ultimoHandle_ = 0;
    Registro copia_;
};

// A handle on one dataset, named "hndl" + its name.
class TznXsdClientDatasetHandler
{
public:
    explicit TznXsdClientDatasetHandler(TZnXSDClientDataSet* d) : dataset_(d) {}
    QString Nome() const { return QStringLiteral("hndl") + dataset_->Name; }
    TZnXSDField& FieldByName(const QString& nome) const { return dataset_->FieldByName(nome); }
    bool CampoExiste(const QString& nome) const;
    int QuantidadeRegistros() const { return dataset_->RecordCount(); }
    QString NomesDosCampos() const;
    void Editar();
    void Post();
    void First() { dataset_->First(); }
    void Next() { dataset_->Next(); }
    bool Eof() const { return dataset_->Eof(); }
    TZnXSDClientDataSet* DataSet() const { return dataset_; }

private:
    TZnXSDClientDataSet* dataset_;
};

class TznXsdClientDatasetHandlerList
{
public:
    TznXsdClientDatasetHandler* ObterHandler(TZnXSDClientDataSet* d);
    // Exact comparison: "HNDLRps" does not find "hndlRps".
    TznXsdClientDatasetHandler* ProcurarPorNome(const QString& nome) const;
    void Limpar() { itens_.clear(); }

private:
    std::vector<std::unique_ptr<TznXsdClientDatasetHandler>> itens_;
};
