/*
 * Keeps records in memory as strings with null flags, and lets a field read and write the current
 * one through its dataset and its index. Fields are added while the dataset is closed,
 * CreateDataSet opens it, and values change between Append or Edit and Post or Cancel. Navigation
 * runs over a view of record indexes, rebuilt from the master's current handle and the filter, so
 * a child follows its master once First is called on it. The handlers are thin wrappers that
 * tolerate calls in the wrong state.
 */
#include "fiscal/nfse/engine/xsd_campos.h"

#include "fiscal/nfse/engine/excecoes.h"

QString TZnXSDField::XPathText() const
{
    return XPath.join(QLatin1Char(',')).trimmed().remove(QLatin1Char('"'));
}

QString TZnXSDField::AsString() const
{
    return DataSet->Valor(Indice);
}

bool TZnXSDField::IsNull() const
{
    return DataSet->Nulo(Indice);
}

// Goes to the current record, which must be in insert or edit. An empty string set here is stored
// as not null; Clear is what leaves a field null. Memo fields have no length check.
void TZnXSDField::SetAsString(const QString& valor)
{
    if (Presenca && !valor.isEmpty())
        throw EznXSDException(
            QStringLiteral("O campo \"%1\" é um campo de tag obrigatória e não deve conter valor").arg(Name));
    // A value longer than the field would be cut short silently: the document must not lose text.
    if ((Tipo == TznTipoCampoXsd::Texto || Tipo == TznTipoCampoXsd::Ligacao) && valor.size() > Size)
        throw EznXSDException(
            QStringLiteral("O valor do campo \"%1\" excede o tamanho de %2 caracteres").arg(Name).arg(Size));
    DataSet->DefinirValor(Indice, valor, false);
}

void TZnXSDField::Clear()
{
    DataSet->DefinirValor(Indice, QString(), true);
}

// Append sizes a record by the number of fields, so a field added to an open dataset would have no
// slot in the records already there. The returned pointer stays good as the list grows, because
// the list holds owners, not the fields themselves.
TZnXSDField* TZnXSDClientDataSet::AdicionarCampo(std::unique_ptr<TZnXSDField> campo)
{
    if (Active())
        throw EznXSDException(
            QStringLiteral("Não é possível incluir campos no DataSet \"%1\" aberto").arg(Name));
    campo->DataSet = this;
    campo->Indice = int(campos_.size());
    campos_.push_back(std::move(campo));
    return campos_.back().get();
}

TZnXSDField* TZnXSDClientDataSet::FindField(const QString& nome) const
{
    // Every field of a TX2 line is looked for here.
    for (const auto& c : campos_)
        if (MesmoNomeSemCaixa(c->Name, nome))
            return c.get();
    return nullptr;
}

TZnXSDField& TZnXSDClientDataSet::FieldByName(const QString& nome) const
{
    if (TZnXSDField* c = FindField(nome))
        return *c;
    throw EznXSDException(QStringLiteral("%1: Field '%2' not found").arg(Name, nome));
}

// Drops the records and the position but not the handle counter, so handles go on rising when the
// dataset is opened again.
void TZnXSDClientDataSet::CreateDataSet()
{
    estado_ = dsBrowse;
    registros_.clear();
    visao_.clear();
    posicao_ = atual_ = -1;
    eof_ = true;
}

void TZnXSDClientDataSet::exigirAtivo() const
{
    if (!Active())
        throw EznXSDException(
            QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(Name));
}

// Reads field 0, which must be the Handle. Handles start at 1, so 0 means there is no current
// record.
int TZnXSDClientDataSet::HandleAtual() const
{
    if (atual_ < 0 || campos_.empty())
        return 0;
    return registros_[atual_].valores[0].toInt();
}

// With the master on handle 2 and link values 1, 2, 2, the view becomes indexes 1 and 2. Without a
// master, or when no field has the link's name, just the filter decides.
void TZnXSDClientDataSet::montarVisao()
{
    visao_.clear();
    const int masterHandle = Master ? Master->HandleAtual() : 0;
    const TZnXSDField* ligacao = Master ? FindField(IndexFieldName) : nullptr;
    for (int i = 0; i < int(registros_.size()); ++i) {
        if (ligacao && registros_[i].valores[ligacao->Indice].toInt() != masterHandle)
            continue;
        if (Filtro && !Filtro(*this, i))
            continue;
        visao_.push_back(i);
    }
}

void TZnXSDClientDataSet::Append()
{
    exigirAtivo();
    if (estado_ == dsInsert || estado_ == dsEdit)
        Post();
    // A child never waits for a parent record: an empty master gets one first.
    if (Master && Master->State() == dsBrowse && Master->IsEmpty()) {
        Master->Append();
        Master->Post();
    }
    Registro r;
    r.valores.resize(campos_.size());
    r.nulos.assign(campos_.size(), true);
    ++ultimoHandle_;
    registros_.push_back(std::move(r));
    atual_ = int(registros_.size()) - 1;
    estado_ = dsInsert;
    // The state has to be dsInsert by now, or DefinirValor would refuse the value.
    DefinirValor(0, QString::number(ultimoHandle_), false);
    // Copies the current handle of each referenced dataset into the link fields. A field that
    // refers to its own dataset is left null for the caller to fill.
    for (const auto& c : campos_) {
        if (!c->EhHandle() || c->Indice == 0 || !c->Referencia || c->Referencia == this)
            continue;
        const int h = c->Referencia->HandleAtual();
        if (h > 0)
            DefinirValor(c->Indice, QString::number(h), false);
    }
}

void TZnXSDClientDataSet::Post()
{
    if (estado_ != dsInsert && estado_ != dsEdit)
        throw EznXSDException(QStringLiteral("%1: Dataset not in edit or insert mode").arg(Name));
    estado_ = dsBrowse;
    montarVisao();
    // A record the master link or the filter hides stays current but has no position, so the next
    // Next goes to the first visible record.
    posicao_ = -1;
    for (int i = 0; i < int(visao_.size()); ++i)
        if (visao_[i] == atual_)
            posicao_ = i;
    eof_ = false;
}

void TZnXSDClientDataSet::Edit()
{
    exigirAtivo();
    if (estado_ == dsInsert || estado_ == dsEdit)
        return;
    if (atual_ < 0)
        throw EznXSDException(
            QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(Name));
    copia_ = registros_[atual_];
    estado_ = dsEdit;
}

void TZnXSDClientDataSet::Cancel()
{
    if (estado_ == dsInsert) {
        registros_.erase(registros_.begin() + atual_);
        // Back to browse before First, which would otherwise post a record that is gone.
        estado_ = dsBrowse;
        First();
    } else if (estado_ == dsEdit) {
        registros_[atual_] = copia_;
        estado_ = dsBrowse;
    }
}

void TZnXSDClientDataSet::First()
{
    exigirAtivo();
    if (estado_ == dsInsert || estado_ == dsEdit)
        Post();
    montarVisao();
    posicao_ = visao_.empty() ? -1 : 0;
    atual_ = visao_.empty() ? -1 : visao_[0];
    eof_ = visao_.empty();
}

// Past the last record the position stays where it is and just the end flag rises, so the last
// record's values can still be read.
void TZnXSDClientDataSet::Next()
{
    exigirAtivo();
    if (estado_ == dsInsert || estado_ == dsEdit)
        Post();
    if (posicao_ + 1 < int(visao_.size())) {
        ++posicao_;
        atual_ = visao_[posicao_];
    } else {
        eof_ = true;
    }
}

bool TZnXSDClientDataSet::Eof() const
{
    return eof_;
}

bool TZnXSDClientDataSet::IsEmpty()
{
    return RecordCount() == 0;
}

int TZnXSDClientDataSet::RecordCount()
{
    if (!Active())
        return 0;
    // The filter receives the dataset itself and could move its current record, so the index is
    // put back after the count.
    const int atual = atual_;
    montarVisao();
    atual_ = atual;
    return int(visao_.size());
}

QString TZnXSDClientDataSet::Valor(int campo) const
{
    if (atual_ < 0)
        return {};
    return registros_[atual_].valores[campo];
}

bool TZnXSDClientDataSet::Nulo(int campo) const
{
    return atual_ < 0 || registros_[atual_].nulos[campo];
}

void TZnXSDClientDataSet::DefinirValor(int campo, const QString& valor, bool nulo)
{
    if (estado_ != dsInsert && estado_ != dsEdit)
        throw EznXSDException(QStringLiteral("%1: Dataset not in edit or insert mode").arg(Name));
    registros_[atual_].valores[campo] = valor;
    registros_[atual_].nulos[campo] = nulo;
}

// An unknown field reads as empty, while an index outside the records throws std::out_of_range.
QString TZnXSDClientDataSet::ValorDoRegistro(int registro, const QString& campo) const
{
    const TZnXSDField* c = FindField(campo);
    return c ? registros_.at(registro).valores[c->Indice] : QString();
}

bool TznXsdClientDatasetHandler::CampoExiste(const QString& nome) const
{
    const auto& campos = dataset_->Fields();
    // Starts at 1 to leave out the Handle in field 0.
    for (size_t i = 1; i < campos.size(); ++i)
        if (campos[i]->Name.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TznXsdClientDatasetHandler::NomesDosCampos() const
{
    QStringList r;
    for (const auto& c : dataset_->Fields())
        r << c->Name;
    return r.join(QLatin1Char(';'));
}

void TznXsdClientDatasetHandler::Editar()
{
    if (dataset_->State() == TZnXSDClientDataSet::dsBrowse)
        dataset_->Edit();
}

void TznXsdClientDatasetHandler::Post()
{
    if (dataset_->State() == TZnXSDClientDataSet::dsEdit ||
        dataset_->State() == TZnXSDClientDataSet::dsInsert)
        dataset_->Post();
}

// Gives the same handler for the same dataset on each call. The list owns it, so the pointer dies
// with Limpar.
TznXsdClientDatasetHandler* TznXsdClientDatasetHandlerList::ObterHandler(TZnXSDClientDataSet* d)
{
    for (const auto& h : itens_)
        if (h->DataSet() == d)
            return h.get();
    itens_.push_back(std::make_unique<TznXsdClientDatasetHandler>(d));
    return itens_.back().get();
}

TznXsdClientDatasetHandler* TznXsdClientDatasetHandlerList::ProcurarPorNome(const QString& nome) const
{
    for (const auto& h : itens_)
        if (h->Nome() == nome)
            return h.get();
    return nullptr;
}
