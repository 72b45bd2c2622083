/*
 * Chooses a mapping file, has the XSD dataset object build its datasets from it, loads a TX2 into
 * them and produces the XML. Two callbacks set by the constructor apply the shared rules: one
 * adjusts sizes and required flags as datasets are created, the other decides, before a record is
 * read, which of its fields give a tag. CarregarMapping comes first, as it sets the section and
 * mapping file and builds the datasets that the other calls use. EstadoEdicao guards manual
 * editing: 0 is closed and 2 is open, so Editar must come before EditarDataset, SalvarDataset and
 * Salvar.
 */
#include "fiscal/nfse/engine/nfse_dataset.h"
#include "fiscal/nfse/engine/arquivos_lidos.h"

#include "fiscal/dfe/ini_file.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/municipios.h"
#include "fiscal/nfse/engine/utilitarios.h"

#include <QDir>
#include <QFileInfo>

// The table's size replaces the one from the mapping whether it is larger or smaller; a field that
// matches no row keeps its own. Rows are applied in order, so the last matching row decides.
void TznNFSeUtil::AjustarTamanhoCampos(TZnXSDClientDataSet& d)
{
    struct Tamanho
    {
        const char* campo;
        int tamanho;
        // Null applies the row to every dataset; a name limits it to that dataset, since
        // "descricao" is too common a name to resize everywhere.
        const char* dataset;
    };
    static const Tamanho tabela[] = {
        {"Discriminacao", 2000, nullptr},
        {"DescricaoRPS", 1500, nullptr},
        {"dsDiscriminacaoServico", 1500, nullptr},
        {"DiscriminacaoServico", 2000, nullptr},
        {"descservico_txt", 2000, nullptr},
        {"descricao", 2000, "servico"},
        {"Descricao", 2000, "Servicos"},
        {"OBSERVACAO", 1000, nullptr},
        {"OBSSERVICO", 1000, nullptr},
        {"descricaoNF", 1400, nullptr},
        {"InformacoesAdicionais", 2300, nullptr},
        {"descritivo", 1000, nullptr},
        {"tsObs", 500, nullptr},
        {"DiscrSrv", 4000, nullptr},
    };
    for (const Tamanho& t : tabela) {
        if (t.dataset && d.Name.compare(QString::fromLatin1(t.dataset), Qt::CaseInsensitive) != 0)
            continue;
        TZnXSDField* c = d.FindField(QString::fromLatin1(t.campo));
        // Handles and links are left alone even when they bear a listed name, because only text
        // fields hold a description.
        if (c && c->Tipo == TznTipoCampoXsd::Texto)
            c->Size = t.tamanho;
    }
}

// Without the section, all flags stay as they were. With it, a field that has no entry becomes
// optional, so the section must name each required field.
void TznNFSeUtil::CarregarObrigatoriedade(TznXSDDataset& xsd)
{
    IniFile ini(xsd.MappingFileName());
    CarregarIniLido(ini);
    const QString secao = QStringLiteral("OBRIGATORIEDADE");
    if (!ini.SecaoExiste(secao))
        return;
    // Covers all datasets created so far, not only the newest. AoCriarDataset runs this for each
    // new dataset, and repeating it gives the same flags.
    for (const auto& d : xsd.Datasets()) {
        for (const auto& c : d->Fields()) {
            if (c->EhHandle() || c->EhLigacao())
                continue;
            QString valor = ini.LerTexto(secao, c->Name);
            // The field's name is looked up first and its first XPath second; value(0) gives an
            // empty text when the field has no XPath.
            if (valor.isEmpty())
                valor = ini.LerTexto(secao, c->XPath.value(0));
            valor = valor.trimmed();
            // "False", "0" and a missing entry make the field optional, "TRUE" and "1" make it
            // required, and another word such as "yes" raises the exception naming the field.
            if (valor.isEmpty() || valor.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0 ||
                valor == QStringLiteral("0"))
                c->Obrigatorio = false;
            else if (valor.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ||
                     valor == QStringLiteral("1"))
                c->Obrigatorio = true;
            else
                Lancar<EznNFSeDatasetException>(QStringLiteral("Obrigatoriedade inválida para o campo ") +
                                                c->Name);
        }
    }
}

// The flag lives on the field and not on the record, so it has to be worked out again for each
// record; otherwise one record's choice would carry over to the next.
void TznNFSeUtil::PrepararRegistro(TZnXSDClientDataSet& d)
{
    for (const auto& c : d.Fields()) {
        if (c->EhHandle() || c->EhLigacao())
            continue;
        const QString texto = c->AsString();
        // " null " counts too, after trimming and ignoring case. The tag is suppressed even for a
        // required field, and the word itself is erased so it can't reach the XML.
        if (MesmoNomeSemCaixa(texto.trimmed(), QStringLiteral("NULL"))) {
            d.Edit();
            c->SetAsString(QString());
            d.Post();
            c->GenerateFieldInXML = false;
            continue;
        }
        c->GenerateFieldInXML = !texto.isEmpty() || c->Obrigatorio;
    }
}

TznNFSeDataSet::TznNFSeDataSet()
{
    ListaLayouts = ListaLayoutsPadrao();
    // Goes through the virtual AoCriarDataset, so a derived class can replace the rules. The
    // callback keeps this object's address and is valid only while the object stays in place.
    xsd_.OnBeforeCreateNewDataSet = [this](TZnXSDClientDataSet& d) { AoCriarDataset(d); };
    xsd_.NomeDoEventoDeCriacao = QStringLiteral("TznNFSeDataSet::AoCriarDataset");
    xsd_.OnBeforeReadRecord = [](TZnXSDClientDataSet& d) { TznNFSeUtil::PrepararRegistro(d); };
}

void TznNFSeDataSet::AoCriarDataset(TZnXSDClientDataSet& d)
{
    TznNFSeUtil::AjustarTamanhoCampos(d);
    TznNFSeUtil::CarregarObrigatoriedade(xsd_);
}

// Example: with the line "TOWN=LayoutA", ".../Town/Mapping.txt" becomes ".../LayoutA/Mapping.txt".
// If no step finds a file, the configured name is returned unchanged.
QString TznNFSeDataSet::ArquivoMapping() const
{
    // An existing file is used as it is, with no city lookup and no search for a custom copy.
    if (QFileInfo(MappingFileName).isFile())
        return MappingFileName;
    const QString completo = QDir::cleanPath(ExpandirCaminhoGov(MappingFileName));
    QStringList partes = completo.split(QLatin1Char('/'));
    // The city is the folder just above the file name, so a path of one part has none to resolve.
    if (partes.size() < 2)
        return MappingFileName;
    const QString cidade = partes[partes.size() - 2];
    // The first line for the city settles the result; later lines for the same city are not tried.
    for (const QString& l : ListaLayouts) {
        if (l.section(QLatin1Char('='), 0, 0).compare(cidade, Qt::CaseInsensitive) != 0)
            continue;
        const QString layout = l.section(QLatin1Char('='), 1);
        partes[partes.size() - 2] = layout;
        QString caminho = partes.join(QLatin1Char('/'));
        // Layout folders are matched without regard to case ("Betha" and "BETHA").
        const QDir pasta(QFileInfo(caminho).absolutePath().section(QLatin1Char('/'), 0, -2));
        for (const QString& nome : pasta.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (nome.compare(layout, Qt::CaseInsensitive) == 0)
                caminho = pasta.filePath(nome) + QLatin1Char('/') + partes.last();
        if (QFileInfo(caminho).isFile())
            return PreferirArquivoCustom(caminho);
        return MappingFileName;
    }
    return MappingFileName;
}

void TznNFSeDataSet::CarregarMapping()
{
    xsd_.setConfigSection(ConfigSection.isEmpty() ? QStringLiteral("ENVIAR") : ConfigSection);
    xsd_.setMappingFileName(ArquivoMapping());
    xsd_.XMLHeader.clear();
    xsd_.Gerar();
}

// Input that is neither an existing file nor valid TX2 text is ignored without an error, and the
// datasets keep what they had.
void TznNFSeDataSet::CarregarArquivo(const QString& arquivoOuTexto)
{
    if (QFileInfo(arquivoOuTexto).isFile() || ValidarTx2(arquivoOuTexto))
        xsd_.LerTx2(arquivoOuTexto);
}

void TznNFSeDataSet::Editar()
{
    if (EstadoEdicao != 0)
        Lancar<EznNFSeException>(
            QStringLiteral("Edição não permitida. O Dataset está aberto, salve-o antes de continuar."));
    // Set before the call below, because EditarDataset refuses to work while the state is 0.
    EstadoEdicao = 2;
    EditarDataset(DataSetPrincipal);
}

void TznNFSeDataSet::EditarDataset(const QString& nome)
{
    if (EstadoEdicao == 0)
        Lancar<EznNFSeException>(
            QStringLiteral("Edição não permitida. Abra o dataset principal para edição antes de continuar."));
    ObterDataset(nome)->Editar();
}

void TznNFSeDataSet::Salvar()
{
    if (EstadoEdicao == 0)
        Lancar<EznNFSeException>(
            QStringLiteral("O Dataset principal ainda não foi aberto, é necessário abrí-lo para "
                           "inclusão ou edição antes de continuar."));
    SalvarDataset(DataSetPrincipal);
    // Reset only after the post, because SalvarDataset refuses state 0; if the post throws, the
    // edit stays open.
    EstadoEdicao = 0;
}

void TznNFSeDataSet::SalvarDataset(const QString& nome)
{
    if (EstadoEdicao == 0)
        Lancar<EznNFSeException>(
            QStringLiteral("O Dataset principal ainda não foi aberto, é necessário abrí-lo para "
                           "inclusão ou edição antes de continuar."));
    ObterDataset(nome)->Post();
}

// Searches the datasets in creation order and returns the first text field of that name, so when
// two datasets share a name the earlier one wins. The first field of each dataset is never
// considered.
TZnXSDField& TznNFSeDataSet::ObterCampo(const QString& nome)
{
    for (const auto& d : xsd_.Datasets()) {
        const auto& campos = d->Fields();
        for (size_t i = 1; i < campos.size(); ++i) {
            if (campos[i]->Name.compare(nome, Qt::CaseInsensitive) != 0 || !campos[i]->EhTexto())
                continue;
            // Puts a browsing dataset into edit mode so the caller can assign to the returned
            // field at once.
            if (EstadoEdicao == 2 && d->State() == TZnXSDClientDataSet::dsBrowse)
                d->Edit();
            return *campos[i];
        }
    }
    Lancar<EznNFSeException>(QStringLiteral("Campo \"%1\" não encontrado").arg(nome));
}

// For this layout a CPF travels in the CNPJ field behind the prefix "CPF": Cpf "12345678901"
// becomes Cnpj "CPF12345678901" and Cpf is emptied. Running it again changes nothing, as records
// with an empty Cpf are skipped.
void TznNFSeDataSet::ajustarCpfGinfes()
{
    TZnXSDClientDataSet* lote = xsd_.ProcurarDatasetPorNome(QStringLiteral("EnviarLoteRpsEnvio"));
    TZnXSDClientDataSet* rps = xsd_.ProcurarDatasetPorNome(QStringLiteral("Rps"));
    if (!lote || !rps || !ArquivoMapping().toUpper().contains(QStringLiteral("GINFES")))
        return;
    const auto trocar = [](TZnXSDClientDataSet& d, const QString& cpf, const QString& cnpj) {
        TZnXSDField* fCpf = d.FindField(cpf);
        TZnXSDField* fCnpj = d.FindField(cnpj);
        if (!fCpf || !fCnpj)
            return;
        for (d.First(); !d.Eof(); d.Next()) {
            const QString valor = fCpf->AsString();
            if (valor.isEmpty())
                continue;
            d.Edit();
            fCnpj->SetAsString(QStringLiteral("CPF") + valor);
            fCpf->SetAsString(QString());
            d.Post();
        }
    };
    trocar(*lote, QStringLiteral("Cpf"), QStringLiteral("Cnpj"));
    trocar(*rps, QStringLiteral("CpfPrestador"), QStringLiteral("CnpjPrestador"));
}

QString TznNFSeDataSet::GetXML()
{
    // Must come before GerarXml, which writes the field values as they stand.
    ajustarCpfGinfes();
    return xsd_.GerarXml();
}
